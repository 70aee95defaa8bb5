<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>CombinerUIClass</name>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Modo de mistura</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Opacidade do preenchimento</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canais</translation>
    </message>
    <message>
        <source>Blend If</source>
        <translation>Misturar se</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>Esta camada</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>Camada subjacente</translation>
    </message>
</context>
<context>
    <name>EvalProgressBar</name>
    <message>
        <source>Cancel</source>
        <comment>progress bar button</comment>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Stop</source>
        <comment>progress bar button</comment>
        <translation>Parar</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Abrir...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Guardar...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimir...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;help...</source>
        <translation>&amp;ajuda...</translation>
    </message>
    <message>
        <source>ZORPA web-site</source>
        <translation>Site da ZORPA</translation>
    </message>
    <message>
        <source>About ZORPA</source>
        <translation>Sobre a ZORPA</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Preferências...</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Executar</translation>
    </message>
    <message>
        <source>%1 home page...</source>
        <translation>Página inicial do %1...</translation>
    </message>
    <message>
        <source>Batch processing...</source>
        <translation>Processamento em lote...</translation>
    </message>
</context>
<context>
    <name>MacMenuBar</name>
    <message>
        <source>Load preset...</source>
        <translation>Carregar predefinição...</translation>
    </message>
    <message>
        <source>Save preset...</source>
        <translation>Guardar predefinição...</translation>
    </message>
</context>
<context>
    <name>ProductName</name>
    <message>
        <source>Velmoria</source>
        <translation>Velmoria</translation>
    </message>
    <message>
        <source>ZORPA</source>
        <translation>ZORPA</translation>
    </message>
</context>
<context>
    <name>PluginUIClass</name>
    <message>
        <source>PluginUI</source>
        <translation>PluginUI</translation>
    </message>
    <message>
        <source>Load a frame parameters from preset file</source>
        <translation>Carregar os parâmetros do efeito de um ficheiro de predefinições</translation>
    </message>
    <message>
        <source>BTN_LOAD_PRESET_HINT</source>
        <translation>Carrega os parâmetros do efeito atual de um ficheiro de predefinições.</translation>
    </message>
    <message>
        <source>Save the current frame parameters into preset file</source>
        <translation>Guardar os parâmetros do efeito num ficheiro de predefinições</translation>
    </message>
    <message>
        <source>BTN_SAVE_PRESET_HINT</source>
        <translation>Guarda os parâmetros atuais do efeito num ficheiro de predefinições.</translation>
    </message>
    <message>
        <source>Show Stroke</source>
        <translation>Mostrar traço</translation>
    </message>
    <message>
        <source>BTN_SHOWSTROKES_HINT</source>
        <translation>Mostra ou oculta os traços da caneta desenhados sobre a imagem.</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Executar</translation>
    </message>
    <message>
        <source>btnRun HINT</source>
        <translation>Aplica o efeito atual à imagem.</translation>
    </message>
    <message>
        <source>Frame Pack Manager</source>
        <translation>Gestor de pacotes de molduras</translation>
    </message>
    <message>
        <source>Excluded Stroke</source>
        <translation>Traço excluído</translation>
    </message>
    <message>
        <source>BTN_MASK_REDPEN_HINT</source>
        <translation>Caneta de máscara: pinte as partes da imagem que o efeito deve deixar de fora. Clique com o botão direito na imagem para o tamanho, a cor e a opacidade da caneta.</translation>
    </message>
    <message>
        <source>Pencil Eraser</source>
        <translation>Borracha</translation>
    </message>
    <message>
        <source>BTN_ERASETOOL_HINT</source>
        <translation>Borracha: remove traços da caneta de máscara. Clique com o botão direito na imagem para o tamanho da borracha.</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Antes</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Depois</translation>
    </message>
    <message>
        <source>page_Rod Combo Categories Hint</source>
        <translation>Escolhe o grupo de efeitos: molduras ou efeitos.</translation>
    </message>
    <message>
        <source>page_Rod Combo Tools Hint</source>
        <translation>Escolhe o efeito do grupo escolhido.</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Predefinições</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>As predefinições do efeito atual; escolher uma aplica os seus parâmetros.</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>Guarda os parâmetros atuais como predefinição com o nome que escolher.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>Elimina a predefinição escolhida.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>Repõe os parâmetros da predefinição escolhida.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Repor</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Biblioteca</translation>
    </message>
    <message>
        <source>Flip Texture Vertical</source>
        <translation>Inverter textura na vertical</translation>
    </message>
    <message>
        <source>classic Flip Texture Vertical Hint</source>
        <translation>Vira a textura da moldura de cima para baixo.</translation>
    </message>
    <message>
        <source>Mirror Texture to Align</source>
        <translation>Espelhar textura para alinhar</translation>
    </message>
    <message>
        <source>classic Mirror Texture to Align Hint</source>
        <translation>Espelha a textura para que as peças se juntem sem costuras nos cantos.</translation>
    </message>
    <message>
        <source>Average Brightness</source>
        <translation>Brilho médio</translation>
    </message>
    <message>
        <source>classic Average Brightness Hint</source>
        <translation>Uniformiza o brilho da textura ao longo da moldura.</translation>
    </message>
    <message>
        <source>classic Rotate90 Hint</source>
        <translation>Roda a textura 90 graus.</translation>
    </message>
    <message>
        <source>Rotate 90°</source>
        <translation>Rodar 90°</translation>
    </message>
    <message>
        <source>classic Panel Texture Hint</source>
        <translation>A textura da moldura: escolha uma da biblioteca ou carregue um ficheiro de imagem.</translation>
    </message>
    <message>
        <source>classic Frame Width Hint</source>
        <translation>Largura da moldura.</translation>
    </message>
    <message>
        <source>Frame Width</source>
        <translation>Largura da moldura</translation>
    </message>
    <message>
        <source>classic Texture Brightness Hint</source>
        <translation>Brilho da textura da moldura.</translation>
    </message>
    <message>
        <source>Texture Brightness</source>
        <translation>Brilho da textura</translation>
    </message>
    <message>
        <source>classic Outer Placing Hint</source>
        <translation>Coloca a moldura à volta da imagem em vez de sobre as margens; a imagem cresce.</translation>
    </message>
    <message>
        <source>Outer Placing</source>
        <translation>Colocação exterior</translation>
    </message>
    <message>
        <source>classic Scale Image to Frame Hint</source>
        <translation>Reduz a imagem para que fique inteira dentro da moldura.</translation>
    </message>
    <message>
        <source>Scale Image to Frame</source>
        <translation>Ajustar imagem à moldura</translation>
    </message>
    <message>
        <source>classic 3D Use3D Hint</source>
        <translation>Dá à moldura um aspeto biselado e em relevo.</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>classic 3D Light Hint</source>
        <translation>Direção da luz que incide no bisel.</translation>
    </message>
    <message>
        <source>classic 3D Contrast Hint</source>
        <translation>Contraste de luz e sombra no bisel.</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contr.</translation>
    </message>
    <message>
        <source>classic 3D Convexity Hint</source>
        <translation>Quão arredondada parece a superfície da moldura.</translation>
    </message>
    <message>
        <source>Surface Convexity</source>
        <translation>Relevo</translation>
    </message>
    <message>
        <source>classic 3D BevelWidth Hint</source>
        <translation>Largura da aresta biselada.</translation>
    </message>
    <message>
        <source>Bevel Width</source>
        <translation>Bisel</translation>
    </message>
    <message>
        <source>page_Object Flip Texture Vertical Hint</source>
        <translation>Vira o padrão de cima para baixo.</translation>
    </message>
    <message>
        <source>Flip Texture Horizontal</source>
        <translation>Inverter textura na horizontal</translation>
    </message>
    <message>
        <source>page_Object Flip Texture Horizontal Hint</source>
        <translation>Vira o padrão da esquerda para a direita.</translation>
    </message>
    <message>
        <source>Tumble Texture in Corners</source>
        <translation>Rodar textura nos cantos</translation>
    </message>
    <message>
        <source>page_Object Tumble Texture in Corner Hint</source>
        <translation>Roda as peças do padrão nos cantos.</translation>
    </message>
    <message>
        <source>Tumble Texture</source>
        <translation>Rodar textura</translation>
    </message>
    <message>
        <source>page_Object Tumble TextureHint</source>
        <translation>Roda as peças do padrão ao longo dos lados.</translation>
    </message>
    <message>
        <source>page_Object Panel Texture Hint</source>
        <translation>O padrão da moldura: escolha um da biblioteca ou carregue um ficheiro de imagem.</translation>
    </message>
    <message>
        <source>page_Object Frame Width Hint</source>
        <translation>Largura da moldura.</translation>
    </message>
    <message>
        <source>page_Object Texture Brightness Hint</source>
        <translation>Brilho do padrão.</translation>
    </message>
    <message>
        <source>page_Object Scale Image to Frame Hint</source>
        <translation>Reduz a imagem para que fique inteira dentro da moldura.</translation>
    </message>
    <message>
        <source>page_Object Transparent Hint</source>
        <translation>Deixa transparentes os espaços entre as peças do padrão.</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transp.</translation>
    </message>
    <message>
        <source>page_Object Frame Color Hint</source>
        <translation>Cor dos espaços entre as peças do padrão.</translation>
    </message>
    <message>
        <source>Frame Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>page_Object</source>
        <translation>Clique para escolher a cor.</translation>
    </message>
    <message>
        <source>page_Object Random Texture Hint</source>
        <translation>Coloca as peças do padrão ao acaso.</translation>
    </message>
    <message>
        <source>Random Texture</source>
        <translation>Aleatória</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Quant.</translation>
    </message>
    <message>
        <source>page_Object Random Seed Hint</source>
        <translation>Valor inicial da colocação aleatória; outro valor dá outra disposição.</translation>
    </message>
    <message>
        <source>Random Seed</source>
        <translation>Semente aleatória</translation>
    </message>
    <message>
        <source>page_Stroke Frame Color Hint</source>
        <translation>Cor das pinceladas.</translation>
    </message>
    <message>
        <source>page_Stroke MainColor hint</source>
        <translation>Clique para escolher a cor dos traços.</translation>
    </message>
    <message>
        <source>page_Stroke Transparent Hint</source>
        <translation>Torna a moldura transparente em vez de colorida.</translation>
    </message>
    <message>
        <source>page_Stroke Frame Width Hint</source>
        <translation>Largura da moldura.</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Width Hint</source>
        <translation>Largura de cada traço.</translation>
    </message>
    <message>
        <source>Stroke Width</source>
        <translation>Largura do traço</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Count Hint</source>
        <translation>Número de traços.</translation>
    </message>
    <message>
        <source>Stroke Count</source>
        <translation>Número de traços</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Length Hint</source>
        <translation>Comprimento dos traços.</translation>
    </message>
    <message>
        <source>Stroke Length</source>
        <translation>Compr. do traço</translation>
    </message>
    <message>
        <source>page_Stroke Randon Seed Hint</source>
        <translation>Valor inicial dos traços aleatórios; outro valor dá outra moldura.</translation>
    </message>
    <message>
        <source>page_RStroke Frame Color Hint</source>
        <translation>Cor da moldura riscada.</translation>
    </message>
    <message>
        <source>page_RStroke MainColor Hint</source>
        <translation>Clique para escolher a cor da moldura.</translation>
    </message>
    <message>
        <source>page_RStroke Transparent Hint</source>
        <translation>Torna a moldura transparente em vez de colorida.</translation>
    </message>
    <message>
        <source>page_RStroke Frame Width Hint</source>
        <translation>Largura da moldura.</translation>
    </message>
    <message>
        <source>page_RStroke Border Width Hint</source>
        <translation>Largura da borda lisa dentro dos riscos.</translation>
    </message>
    <message>
        <source>Border Width</source>
        <translation>Largura da borda</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Width hint</source>
        <translation>Largura de cada risco.</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Count Hint</source>
        <translation>Número de riscos.</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Length Hint</source>
        <translation>Comprimento dos riscos.</translation>
    </message>
    <message>
        <source>page_RStroke Random Seed Hint</source>
        <translation>Valor inicial dos riscos aleatórios; outro valor dá outra moldura.</translation>
    </message>
    <message>
        <source>page_Corner BackGround Color Hint</source>
        <translation>Cor visível sob a página dobrada.</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Cor de fundo</translation>
    </message>
    <message>
        <source>page_Corner MainColorBase Hint</source>
        <translation>Clique para escolher a cor de fundo.</translation>
    </message>
    <message>
        <source>page_Corner Transparent Hint</source>
        <translation>Deixa transparente o fundo sob a dobra.</translation>
    </message>
    <message>
        <source>page_Corner Curl Color Hint</source>
        <translation>Cor do verso da página dobrada.</translation>
    </message>
    <message>
        <source>Curl Color</source>
        <translation>Cor da dobra</translation>
    </message>
    <message>
        <source>page_Corner cornerColorSide hint</source>
        <translation>Clique para escolher a cor da dobra.</translation>
    </message>
    <message>
        <source>page_Corner Torsion Hint</source>
        <translation>Quão apertado está o rolo da página.</translation>
    </message>
    <message>
        <source>Torsion</source>
        <translation>Torção</translation>
    </message>
    <message>
        <source>page_Corner Obliquity hint</source>
        <translation>Ângulo da linha de dobra.</translation>
    </message>
    <message>
        <source>Obliquity</source>
        <translation>Obliquidade</translation>
    </message>
    <message>
        <source>page_Corner cornerSloppin hint</source>
        <translation>Arraste para definir a direção e o tamanho da dobra.</translation>
    </message>
    <message>
        <source>page_Corner Gradient Hint</source>
        <translation>Intensidade do sombreado na dobra.</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Gradiente</translation>
    </message>
    <message>
        <source>page_Square Transparent Hint</source>
        <translation>Deixa transparente o espaço entre os quadrados.</translation>
    </message>
    <message>
        <source>page_Square Color Gradient Hint</source>
        <translation>Quanto as cores dos quadrados se esbatem em direção à imagem.</translation>
    </message>
    <message>
        <source>Color Gradient</source>
        <translation>Gradiente de cor</translation>
    </message>
    <message>
        <source>page_Square Outer Frame Hint</source>
        <translation>Os quadrados da moldura exterior.</translation>
    </message>
    <message>
        <source>Outer Frame</source>
        <translation>Moldura exterior</translation>
    </message>
    <message>
        <source>page_Square Square Color Hint</source>
        <translation>Cor dos quadrados.</translation>
    </message>
    <message>
        <source>Square Color</source>
        <translation>Cor dos quadrados</translation>
    </message>
    <message>
        <source>page_Square Main Color Hint</source>
        <translation>Clique para escolher a cor dos quadrados exteriores.</translation>
    </message>
    <message>
        <source>page_Square random Colors Hint</source>
        <translation>Dá cores aleatórias aos quadrados exteriores.</translation>
    </message>
    <message>
        <source>Random Colors</source>
        <translation>Cores aleatórias</translation>
    </message>
    <message>
        <source>page_Square Outer Frame Width Hint</source>
        <translation>Largura da moldura exterior.</translation>
    </message>
    <message>
        <source>Outer Frame Width</source>
        <translation>Largura exterior</translation>
    </message>
    <message>
        <source>page_Square Square Cont Hint</source>
        <translation>Número de quadrados da moldura exterior.</translation>
    </message>
    <message>
        <source>Square Count</source>
        <translation>Número de quadrados</translation>
    </message>
    <message>
        <source>page_Square Inner Frame Hint</source>
        <translation>Os quadrados da moldura interior.</translation>
    </message>
    <message>
        <source>Inner Frame</source>
        <translation>Moldura interior</translation>
    </message>
    <message>
        <source>page_Square Squarw Color Hint</source>
        <translation>Cor dos quadrados interiores.</translation>
    </message>
    <message>
        <source>page_Square Random Colors hint</source>
        <translation>Dá cores aleatórias aos quadrados interiores.</translation>
    </message>
    <message>
        <source>page_Square Inner Frame Width Hint</source>
        <translation>Largura da moldura interior.</translation>
    </message>
    <message>
        <source>Inner Frame Width</source>
        <translation>Largura interior</translation>
    </message>
    <message>
        <source>page_Square Max Square Count Hint</source>
        <translation>Número máximo de quadrados da moldura interior.</translation>
    </message>
    <message>
        <source>Max Square Count</source>
        <translation>Máx. quadrados</translation>
    </message>
    <message>
        <source>page_Square Random Seed</source>
        <translation>Valor inicial dos quadrados aleatórios; outro valor dá outra moldura.</translation>
    </message>
    <message>
        <source>page_Torn Frame Color Hint</source>
        <translation>Cor da moldura rasgada.</translation>
    </message>
    <message>
        <source>page_Torn MainColor Hint</source>
        <translation>Clique para escolher a cor da moldura.</translation>
    </message>
    <message>
        <source>page_Torn Transparent Hint</source>
        <translation>Torna a moldura transparente em vez de colorida.</translation>
    </message>
    <message>
        <source>page_Torn Frame Width Hint</source>
        <translation>Largura da moldura.</translation>
    </message>
    <message>
        <source>page_Torn Merge Level Hint</source>
        <translation>Quanto a orla rasgada se funde com a imagem.</translation>
    </message>
    <message>
        <source>Merge Level</source>
        <translation>Nível de fusão</translation>
    </message>
    <message>
        <source>page_Torn Random Seed Hint</source>
        <translation>Valor inicial da orla aleatória; outro valor dá outra orla.</translation>
    </message>
    <message>
        <source>page_Torn EdgeColor Hint</source>
        <translation>Cor da linha da orla rasgada.</translation>
    </message>
    <message>
        <source>Edge Color</source>
        <translation>Cor da orla</translation>
    </message>
    <message>
        <source>page_Torn EdgeColor Apply Hint</source>
        <translation>Intensidade com que a cor da orla é aplicada.</translation>
    </message>
    <message>
        <source>Edge Color Apply</source>
        <translation>Aplicar cor da orla</translation>
    </message>
    <message>
        <source>page_Rod Frame Color hint</source>
        <translation>Cor da moldura pulverizada.</translation>
    </message>
    <message>
        <source>page_Rod Main Color Hint</source>
        <translation>Clique para escolher a cor do spray.</translation>
    </message>
    <message>
        <source>page_Rod Transparent hint</source>
        <translation>Torna a moldura transparente em vez de colorida.</translation>
    </message>
    <message>
        <source>page_Rod Frame Width Hint</source>
        <translation>Largura da moldura.</translation>
    </message>
    <message>
        <source>page_Rod Density Hint</source>
        <translation>Densidade do spray.</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Densidade</translation>
    </message>
    <message>
        <source>page_Rod Random Seed Hint</source>
        <translation>Valor inicial do spray aleatório; outro valor dá outra moldura.</translation>
    </message>
    <message>
        <source>Max Size X</source>
        <translation>Tamanho máx. X</translation>
    </message>
    <message>
        <source>Max Size Y</source>
        <translation>Tamanho máx. Y</translation>
    </message>
    <message>
        <source>Reverse Stroke</source>
        <translation>Inverter traço</translation>
    </message>
    <message>
        <source>page_Soft frame color hint</source>
        <translation>Cor da moldura.</translation>
    </message>
    <message>
        <source>page_Soft main color hint</source>
        <translation>Clique para escolher a cor da moldura.</translation>
    </message>
    <message>
        <source>page_Soft transparent hint</source>
        <translation>Torna a moldura transparente em vez de colorida.</translation>
    </message>
    <message>
        <source>page_Soft frame width hint</source>
        <translation>Largura da moldura.</translation>
    </message>
    <message>
        <source>page_Soft frame Type hint</source>
        <translation>A forma da moldura artística.</translation>
    </message>
    <message>
        <source>Frame Type</source>
        <translation>Tipo de moldura</translation>
    </message>
    <message>
        <source>page_Soft softTypeCombo Hint</source>
        <translation>Escolhe a forma da moldura artística.</translation>
    </message>
    <message>
        <source>page_Soft Inverse gradient Hint</source>
        <translation>Inverte o sentido do esbatimento.</translation>
    </message>
    <message>
        <source>Inverse Gradient</source>
        <translation>Inverter gradiente</translation>
    </message>
    <message>
        <source>page_Soft SubFrame Count</source>
        <translation>Número de molduras interiores.</translation>
    </message>
    <message>
        <source>SubFrame Count</source>
        <translation>Submolduras</translation>
    </message>
    <message>
        <source>page_Soft Circle Radius Hint</source>
        <translation>Raio dos círculos da moldura.</translation>
    </message>
    <message>
        <source>Circle Radius</source>
        <translation>Raio do círculo</translation>
    </message>
    <message>
        <source>iceSymmetric_HINT</source>
        <translation>Faz crescer a geada da mesma forma em lados opostos.</translation>
    </message>
    <message>
        <source>Symmetric</source>
        <translation>Simétrico</translation>
    </message>
    <message>
        <source>page_Ice Frame Color Hint</source>
        <translation>Cor do gelo.</translation>
    </message>
    <message>
        <source>Ice Color</source>
        <translation>Cor do gelo</translation>
    </message>
    <message>
        <source>page_Ice</source>
        <translation>Clique para escolher a cor do gelo.</translation>
    </message>
    <message>
        <source>iceWidth_HINT</source>
        <translation>Largura da borda gelada.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largura</translation>
    </message>
    <message>
        <source>Pattern_HINT</source>
        <translation>Quão fino é o desenho do gelo.</translation>
    </message>
    <message>
        <source>Ice</source>
        <translation>Gelo</translation>
    </message>
    <message>
        <source>Dissolving_HINT</source>
        <translation>Quanto o gelo se funde com a imagem.</translation>
    </message>
    <message>
        <source>Dissolving</source>
        <translation>Dissolução</translation>
    </message>
    <message>
        <source>iceDensity_HINT</source>
        <translation>Densidade dos cristais de gelo.</translation>
    </message>
    <message>
        <source>Ice Density</source>
        <translation>Densidade do gelo</translation>
    </message>
    <message>
        <source>Voluminosity_HINT</source>
        <translation>Profundidade da sombra que dá espessura ao gelo.</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Sombra</translation>
    </message>
    <message>
        <source>Homogeneity_HINT</source>
        <translation>Quão uniforme é a camada de gelo.</translation>
    </message>
    <message>
        <source>Homogeneity</source>
        <translation>Homogeneidade</translation>
    </message>
    <message>
        <source>iceSeed_HINT</source>
        <translation>Valor inicial do desenho aleatório do gelo; outro valor dá outro desenho.</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Padrão</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Moldura</translation>
    </message>
    <message>
        <source>page_Blur Frame Width Hint</source>
        <translation>Largura da moldura desfocada.</translation>
    </message>
    <message>
        <source>page_Blur blurRadius Hint</source>
        <translation>Intensidade da desfocagem na moldura.</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Desfocagem</translation>
    </message>
    <message>
        <source>page_Blur Frame Color Hint</source>
        <translation>Cor sobreposta à moldura desfocada.</translation>
    </message>
    <message>
        <source>Overlay Color</source>
        <translation>Cor de sobreposição</translation>
    </message>
    <message>
        <source>page_Blur</source>
        <translation>Clique para escolher a cor.</translation>
    </message>
    <message>
        <source>page_Blur Opacity Hint</source>
        <translation>Opacidade da cor sobreposta.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Boundary Line</source>
        <translation>Linha de contorno</translation>
    </message>
    <message>
        <source>page_Blur Line Color Hint</source>
        <translation>Cor da linha entre a moldura e a imagem.</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>page_Blur Line Width Hint</source>
        <translation>Largura da linha de contorno em píxeis.</translation>
    </message>
    <message>
        <source>Width in pixels</source>
        <translation>Largura em píxeis</translation>
    </message>
    <message>
        <source>page_Blur No Scale Hint</source>
        <translation>Mantém o tamanho da imagem.</translation>
    </message>
    <message>
        <source>No Scale</source>
        <translation>Sem escala</translation>
    </message>
    <message>
        <source>page_Blur Keep Image Hint</source>
        <translation>Ajusta a imagem à moldura mantendo as proporções.</translation>
    </message>
    <message>
        <source>Keep Image Ratio</source>
        <translation>Proporção da imagem</translation>
    </message>
    <message>
        <source>page_Blur Keep Border Hint</source>
        <translation>Ajusta a imagem para que a borda mantenha as proporções.</translation>
    </message>
    <message>
        <source>Keep Border Ratio</source>
        <translation>Proporção da borda</translation>
    </message>
    <message>
        <source>Inner Image Shift</source>
        <translation>Deslocamento da imagem interior</translation>
    </message>
    <message>
        <source>page_Blur Shift Horiz Hint</source>
        <translation>Move a imagem interior para a esquerda ou para a direita.</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>page_Blur Shift Vert Hint</source>
        <translation>Move a imagem interior para cima ou para baixo.</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Texture Area</source>
        <translation>Área da textura</translation>
    </message>
    <message>
        <source>page_Face Texture Scale Hint</source>
        <translation>Tamanho da textura sobre a imagem.</translation>
    </message>
    <message>
        <source>Texture Scale</source>
        <translation>Escala da textura</translation>
    </message>
    <message>
        <source>page_Face Texture Hint</source>
        <translation>A textura: escolha uma da biblioteca ou carregue um ficheiro de imagem.</translation>
    </message>
    <message>
        <source>page_Face Simple Mosaic</source>
        <translation>Repete a textura lado a lado.</translation>
    </message>
    <message>
        <source>Simple Mosaic</source>
        <translation>Mosaico</translation>
    </message>
    <message>
        <source>page_Face Mirror Mosaic</source>
        <translation>Repete a textura espelhada, sem costuras visíveis.</translation>
    </message>
    <message>
        <source>Mirror Mosaic</source>
        <translation>Espelhado</translation>
    </message>
    <message>
        <source>page_Face Texture Generation</source>
        <translation>Gera uma textura sem costuras a partir da escolhida.</translation>
    </message>
    <message>
        <source>Texture Generation</source>
        <translation>Gerar textura</translation>
    </message>
    <message>
        <source>Underlayer</source>
        <translation>Camada inferior</translation>
    </message>
    <message>
        <source>page_Face facePointS hint</source>
        <translation>Direção da luz sobre o relevo da textura.</translation>
    </message>
    <message>
        <source>page_Face Brightness Hint</source>
        <translation>Brilho da camada inferior.</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brilho</translation>
    </message>
    <message>
        <source>page_Face Contrast Hint</source>
        <translation>Contraste do relevo da textura.</translation>
    </message>
    <message>
        <source>Contrast </source>
        <translation>Contr.</translation>
    </message>
    <message>
        <source>page_Face Contrast Degree Hint</source>
        <translation>Quão depressa sobe o contraste.</translation>
    </message>
    <message>
        <source>Contrast Degree</source>
        <translation>Intensidade</translation>
    </message>
    <message>
        <source>faceDistortian_2_HINT</source>
        <translation>Quanto o relevo da textura deforma a imagem.</translation>
    </message>
    <message>
        <source>Distortian</source>
        <translation>Distorção</translation>
    </message>
    <message>
        <source>HINT Colors</source>
        <comment>page Glamour</comment>
        <translation>As cores do brilho glamour; clique numa para a alterar.</translation>
    </message>
    <message>
        <source>Colors</source>
        <comment>page Glamour</comment>
        <translation>Cores</translation>
    </message>
    <message>
        <source>Parameters</source>
        <comment>page Glamour</comment>
        <translation>Parâmetros</translation>
    </message>
    <message>
        <source>HINT Threshold</source>
        <comment>page Glamour</comment>
        <translation>Brilho a partir do qual começa o resplendor.</translation>
    </message>
    <message>
        <source>Threshold</source>
        <comment>Portreiture</comment>
        <translation>Limiar</translation>
    </message>
    <message>
        <source>HINT Smoothness</source>
        <comment>page Glamour</comment>
        <translation>Quão suavemente a imagem é alisada.</translation>
    </message>
    <message>
        <source>Smoothness</source>
        <comment>page Glamour</comment>
        <translation>Suavidade</translation>
    </message>
    <message>
        <source>Color Mixer</source>
        <translation>Misturador de cor</translation>
    </message>
    <message>
        <source>Color Mixer HINT</source>
        <comment>page Color Mixer</comment>
        <translation>Mistura os canais de cor na imagem em tons de cinzento.</translation>
    </message>
    <message>
        <source>Tint</source>
        <translation>Tonalidade</translation>
    </message>
    <message>
        <source>Tint HINT</source>
        <comment>page Color Mixer</comment>
        <translation>Matiz e intensidade da tonalidade sobre a imagem em cinzento.</translation>
    </message>
    <message>
        <source>BW_PARAM_HINT</source>
        <comment>Black and White</comment>
        <translation>Intensidade global da conversão.</translation>
    </message>
    <message>
        <source>Param</source>
        <comment>Black and White</comment>
        <translation>Parâmetro</translation>
    </message>
    <message>
        <source>Color Shifter HINT</source>
        <comment>page ColorShift</comment>
        <translation>Escolha um intervalo de cores e arraste para deslocar o seu matiz.</translation>
    </message>
    <message>
        <source>All Colors</source>
        <translation>Todas as cores</translation>
    </message>
    <message>
        <source>Saturation HINT</source>
        <comment>page ColorShift</comment>
        <translation>Saturação das cores deslocadas.</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturação</translation>
    </message>
    <message>
        <source>Lightness HINT</source>
        <comment>page ColorShift</comment>
        <translation>Luminosidade das cores deslocadas.</translation>
    </message>
    <message>
        <source>Lightness</source>
        <translation>Luminosidade</translation>
    </message>
    <message>
        <source>Matrix Red HINT</source>
        <translation>Quanto de cada canal entra no canal vermelho.</translation>
    </message>
    <message>
        <source>Red</source>
        <comment>page Matrix</comment>
        <translation>Vermelho</translation>
    </message>
    <message>
        <source>Matrix Green HINT</source>
        <translation>Quanto de cada canal entra no canal verde.</translation>
    </message>
    <message>
        <source>Green</source>
        <comment>page Matrix</comment>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Matrix Blue HINT</source>
        <translation>Quanto de cada canal entra no canal azul.</translation>
    </message>
    <message>
        <source>Blue</source>
        <comment>page Matrix</comment>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Colors</source>
        <comment>page_TwoKeys</comment>
        <translation>Cores</translation>
    </message>
    <message>
        <source>HINT Black</source>
        <comment>page_TwoKeys</comment>
        <translation>A cor que tomam os tons escuros da imagem.</translation>
    </message>
    <message>
        <source>Black</source>
        <comment>page_TwoKeys</comment>
        <translation>Preto</translation>
    </message>
    <message>
        <source>HINT White</source>
        <comment>page_TwoKeys</comment>
        <translation>A cor que tomam os tons claros da imagem.</translation>
    </message>
    <message>
        <source>White</source>
        <comment>page_TwoKeys</comment>
        <translation>Branco</translation>
    </message>
    <message>
        <source>Halftone_Posterize_HINT</source>
        <translation>Número de níveis de tom antes do meio-tom.</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Posterizar</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grelha</translation>
    </message>
    <message>
        <source>HT_Pattern</source>
        <translation>Padrão</translation>
    </message>
    <message>
        <source>Halftone_Step_HINT</source>
        <translation>Distância entre os pontos do meio-tom.</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Passo</translation>
    </message>
    <message>
        <source>Halftone_Size_HINT</source>
        <translation>Tamanho dos pontos do meio-tom.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Halftone_Brightness_HINT</source>
        <translation>Brilho do resultado.</translation>
    </message>
    <message>
        <source>Halftone_Color_HINT</source>
        <translation>Imprime todos os pontos numa cor fixa.</translation>
    </message>
    <message>
        <source>Fixed Color</source>
        <translation>Cor fixa</translation>
    </message>
    <message>
        <source>halftoneColorPad_HINT</source>
        <translation>Clique para escolher a cor dos pontos.</translation>
    </message>
    <message>
        <source>Partout</source>
        <translation>Passe-partout</translation>
    </message>
    <message>
        <source>partoutFrameWidth_HINT</source>
        <translation>Largura do passe-partout à volta da imagem.</translation>
    </message>
    <message>
        <source>Frame Width Partout</source>
        <translation>Largura do passe-partout</translation>
    </message>
    <message>
        <source>partoutFrameColor_HINT</source>
        <translation>Clique para escolher a cor do passe-partout.</translation>
    </message>
    <message>
        <source>partoutShearWidth_HINT</source>
        <translation>Largura do corte biselado do passe-partout.</translation>
    </message>
    <message>
        <source>Shear Width</source>
        <translation>Largura do corte</translation>
    </message>
    <message>
        <source>partoutShearColor_HINT</source>
        <translation>Clique para escolher a cor do corte biselado.</translation>
    </message>
    <message>
        <source>partoutShearSlope_HINT</source>
        <translation>Se o corte biselado desce para fora ou para dentro.</translation>
    </message>
    <message>
        <source>Shear Slope</source>
        <translation>Inclinação do corte</translation>
    </message>
    <message>
        <source>Outside</source>
        <translation>Exterior</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Interior</translation>
    </message>
    <message>
        <source>partoutShadowPlay_HINT</source>
        <translation>Intensidade da luz e da sombra no corte.</translation>
    </message>
    <message>
        <source>Shadow Play</source>
        <translation>Jogo de sombras</translation>
    </message>
    <message>
        <source>partoutSunPoint_HINT</source>
        <translation>Direção da luz que incide no passe-partout.</translation>
    </message>
    <message>
        <source>partoutCornerSize_HINT</source>
        <translation>Tamanho dos cantos cortados da abertura do passe-partout.</translation>
    </message>
    <message>
        <source>Cutting Corners</source>
        <translation>Cortar cantos</translation>
    </message>
    <message>
        <source>partoutCornerRounded_HINT</source>
        <translation>Arredonda os cantos da abertura do passe-partout.</translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation>Arredondado</translation>
    </message>
    <message>
        <source>partoutCornerFully_HINT</source>
        <translation>Arredonda os cantos por completo.</translation>
    </message>
    <message>
        <source>Fully</source>
        <translation>Completo</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Clássico</translation>
    </message>
    <message>
        <source>partoutAddClassic_HINT</source>
        <translation>Acrescenta uma moldura clássica com textura à volta do passe-partout.</translation>
    </message>
    <message>
        <source>Add Classic Frame</source>
        <translation>Adicionar moldura clássica</translation>
    </message>
    <message>
        <source>vintageFrameColor_HINT</source>
        <translation>Cor da vinheta.</translation>
    </message>
    <message>
        <source>Frame Color</source>
        <comment>Vintage Frame</comment>
        <translation>Cor</translation>
    </message>
    <message>
        <source>vintageTransparent_HINT</source>
        <translation>Torna a vinheta transparente em vez de colorida.</translation>
    </message>
    <message>
        <source>vintageSize_HINT</source>
        <translation>Tamanho da vinheta.</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>Vintage Frame</comment>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>vintageOpacity_HINT</source>
        <translation>Opacidade da vinheta.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <comment>Vintage Frame</comment>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>vintageShape_HINT</source>
        <translation>Forma da vinheta, de redonda a retangular.</translation>
    </message>
    <message>
        <source>Shape</source>
        <comment>Vintage Frame</comment>
        <translation>Forma</translation>
    </message>
    <message>
        <source>vintageSmooth_HINT</source>
        <translation>Quão suavemente a vinheta se funde com a imagem.</translation>
    </message>
    <message>
        <source>Smooth Transition</source>
        <comment>Vintage Frame</comment>
        <translation>Transição suave</translation>
    </message>
    <message>
        <source>vintageOffset_HINT</source>
        <translation>Move o centro da vinheta.</translation>
    </message>
    <message>
        <source>stripeStripeCount_HINT</source>
        <translation>Número de faixas.</translation>
    </message>
    <message>
        <source>Stripe Count</source>
        <translation>Número de faixas</translation>
    </message>
    <message>
        <source>stripeStripeSlope_HINT</source>
        <translation>Inclinação das faixas.</translation>
    </message>
    <message>
        <source>Stripe Slope</source>
        <translation>Inclinação das faixas</translation>
    </message>
    <message>
        <source>stripeStripeBend_HINT</source>
        <translation>Quanto as faixas se curvam.</translation>
    </message>
    <message>
        <source>Stripe Bend</source>
        <translation>Curvatura das faixas</translation>
    </message>
    <message>
        <source>stripeStartAlign_HINT</source>
        <translation>Onde começa a primeira faixa.</translation>
    </message>
    <message>
        <source>Start Stripe Align</source>
        <translation>Alinhamento inicial</translation>
    </message>
    <message>
        <source>stripeStartWidth_HINT</source>
        <translation>Largura da primeira faixa; marque a caixa para a fixar.</translation>
    </message>
    <message>
        <source>Start Stripe Width</source>
        <translation>Largura inicial</translation>
    </message>
    <message>
        <source>stripeSplitterWidth_HINT</source>
        <translation>Largura das linhas entre as faixas.</translation>
    </message>
    <message>
        <source>Splitter Width</source>
        <translation>Largura do separador</translation>
    </message>
    <message>
        <source>stripeSplitterColor_HINT</source>
        <translation>Cor das linhas entre as faixas.</translation>
    </message>
    <message>
        <source>Splitter Color</source>
        <translation>Cor do separador</translation>
    </message>
    <message>
        <source>To Left</source>
        <translation>À esquerda</translation>
    </message>
    <message>
        <source>stripeHueDelta_HINT</source>
        <translation>Mudança de matiz de uma faixa para a seguinte.</translation>
    </message>
    <message>
        <source>Hue (Delta)</source>
        <translation>Matiz (delta)</translation>
    </message>
    <message>
        <source>stripeSatDelta_HINT</source>
        <translation>Mudança de saturação de uma faixa para a seguinte.</translation>
    </message>
    <message>
        <source>Saturation (Delta)</source>
        <translation>Saturação (delta)</translation>
    </message>
    <message>
        <source>stripeLumDelta_HINT</source>
        <translation>Mudança de luminância de uma faixa para a seguinte.</translation>
    </message>
    <message>
        <source>Luminance (Delta)</source>
        <translation>Luminância (delta)</translation>
    </message>
    <message>
        <source>stripeColorize_HINT</source>
        <translation>Tinge as faixas com uma só cor.</translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation>Colorir</translation>
    </message>
    <message>
        <source>stripeColor_HINT</source>
        <translation>Clique para escolher a tonalidade das faixas.</translation>
    </message>
    <message>
        <source>To Right</source>
        <translation>À direita</translation>
    </message>
    <message>
        <source>RandomShape_HINT</source>
        <translation>Escolhe valores aleatórios para a forma das faixas.</translation>
    </message>
    <message>
        <source>Random Shape</source>
        <comment>Button</comment>
        <translation>Forma aleatória</translation>
    </message>
    <message>
        <source>RandomColors_HINT</source>
        <translation>Escolhe valores aleatórios para as cores das faixas.</translation>
    </message>
    <message>
        <source>Random Colors</source>
        <comment>Button</comment>
        <translation>Cores aleatórias</translation>
    </message>
    <message>
        <source>Sundries</source>
        <translation>Diversos</translation>
    </message>
    <message>
        <source>Channel Shifts</source>
        <translation>Desvios de canal</translation>
    </message>
    <message>
        <source>Red shift_HINT</source>
        <translation>Desvio do canal vermelho.</translation>
    </message>
    <message>
        <source>Red shift</source>
        <translation>Desvio do vermelho</translation>
    </message>
    <message>
        <source>Green shift_HINT</source>
        <translation>Desvio do canal verde.</translation>
    </message>
    <message>
        <source>Green shift</source>
        <translation>Desvio do verde</translation>
    </message>
    <message>
        <source>Blue shift_HINT</source>
        <translation>Desvio do canal azul.</translation>
    </message>
    <message>
        <source>Blue shift</source>
        <translation>Desvio do azul</translation>
    </message>
    <message>
        <source>Interlacing</source>
        <translation>Entrelaçamento</translation>
    </message>
    <message>
        <source>Interlacing method_HINT</source>
        <translation>Como são desenhadas as linhas entrelaçadas.</translation>
    </message>
    <message>
        <source>Interlacing method</source>
        <translation>Método de entrelaçamento</translation>
    </message>
    <message>
        <source>Interlacing step_HINT</source>
        <translation>Distância entre as linhas entrelaçadas.</translation>
    </message>
    <message>
        <source>Interlacing step</source>
        <translation>Passo do entrelaçamento</translation>
    </message>
    <message>
        <source>Interlacing contrast_HINT</source>
        <translation>Contraste das linhas entrelaçadas.</translation>
    </message>
    <message>
        <source>Interlacing contrast</source>
        <translation>Contraste do entrelaçamento</translation>
    </message>
    <message>
        <source>Interlacing opacity_HINT</source>
        <translation>Opacidade das linhas entrelaçadas.</translation>
    </message>
    <message>
        <source>Interlacing opacity</source>
        <translation>Opacidade do entrelaçamento</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Ruído</translation>
    </message>
    <message>
        <source>Noise opacity_HINT</source>
        <translation>Opacidade do ruído.</translation>
    </message>
    <message>
        <source>Noise opacity</source>
        <translation>Opacidade do ruído</translation>
    </message>
    <message>
        <source>Shift and Stretches</source>
        <translation>Desvios e estiramentos</translation>
    </message>
    <message>
        <source>Min/Max Height_HINT</source>
        <translation>Altura mínima e máxima dos blocos deslocados.</translation>
    </message>
    <message>
        <source>Min/Max Height</source>
        <translation>Alt. mín/máx</translation>
    </message>
    <message>
        <source>Min/Max Width_HINT</source>
        <translation>Largura mínima e máxima dos blocos deslocados.</translation>
    </message>
    <message>
        <source>Min/Max Width</source>
        <translation>Larg. mín/máx</translation>
    </message>
    <message>
        <source>Coef Shifts_HINT</source>
        <translation>Intensidade dos desvios de blocos.</translation>
    </message>
    <message>
        <source>Coef Shifts</source>
        <translation>Coeficiente de desvio</translation>
    </message>
    <message>
        <source>Simple Shifts Density_HINT</source>
        <translation>Quantos blocos são deslocados.</translation>
    </message>
    <message>
        <source>Simple Shifts Density</source>
        <translation>Densidade simples</translation>
    </message>
    <message>
        <source>Simple Stretches Density_HINT</source>
        <translation>Quantos blocos são esticados.</translation>
    </message>
    <message>
        <source>Simple Stretches Density</source>
        <translation>Densidade estiram.</translation>
    </message>
    <message>
        <source>Min/Max Stretches_HINT</source>
        <translation>Estiramento mínimo e máximo dos blocos.</translation>
    </message>
    <message>
        <source>Min/Max Stretches</source>
        <translation>Estiram. mín/máx</translation>
    </message>
    <message>
        <source>Inverse Shifts Density_HINT</source>
        <translation>Quantos blocos são deslocados com cores invertidas.</translation>
    </message>
    <message>
        <source>Inverse Shifts Density</source>
        <translation>Densidade inversos</translation>
    </message>
    <message>
        <source>Inverse Image_HINT</source>
        <translation>Inverte as cores de toda a imagem.</translation>
    </message>
    <message>
        <source>Inverse Image</source>
        <translation>Inverter imagem</translation>
    </message>
    <message>
        <source>Random Seed_HINT</source>
        <translation>Escolhe um novo valor inicial aleatório para o padrão glitch.</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Assinatura</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>Repõe cada parâmetro do efeito atual no seu valor predefinido.</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Repor definições predefinidas</translation>
    </message>
    <message>
        <source>Pen Settings</source>
        <translation>Definições da caneta</translation>
    </message>
    <message>
        <source>Pen Size_HINT</source>
        <comment>page Focus</comment>
        <translation>Tamanho da caneta de máscara.</translation>
    </message>
    <message>
        <source>Pen Size</source>
        <translation>Tamanho da caneta</translation>
    </message>
    <message>
        <source>Filled with color_HINT</source>
        <translation>Mostra a área mascarada preenchida com a cor ao lado.</translation>
    </message>
    <message>
        <source>Filled with color</source>
        <translation>Preenchido com cor</translation>
    </message>
    <message>
        <source>Chess field_HINT</source>
        <translation>Mostra a área mascarada como um tabuleiro de xadrez.</translation>
    </message>
    <message>
        <source>&quot;Chess field&quot;</source>
        <translation>&quot;Xadrez&quot;</translation>
    </message>
    <message>
        <source>Opacity_HINT</source>
        <comment>PenParam</comment>
        <translation>Opacidade da máscara mostrada sobre a imagem.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <comment>PenParam</comment>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>This mode not support by batching</source>
        <translation>Este modo não suporta o processamento em lote</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>Frames Packs</source>
        <translation>Pacotes de molduras</translation>
    </message>
    <message>
        <source>Clip photo by central area</source>
        <translation>Recortar a foto pela área central</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Remover selecionados</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Remover todos</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Mover para cima</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Mover para baixo</translation>
    </message>
    <message>
        <source>Selected rows will be removed, are you sure ?</source>
        <translation>As linhas selecionadas vão ser removidas. Tem a certeza?</translation>
    </message>
    <message>
        <source>All rows will be removed, are you sure ?</source>
        <translation>Todas as linhas vão ser removidas. Tem a certeza?</translation>
    </message>
    <message>
        <source>User presets</source>
        <translation>Predefinições do utilizador</translation>
    </message>
    <message>
        <source>The batch applies the saved preset chosen here, not the unsaved changes in the window (&quot;%1&quot;): save them as a preset to apply them.</source>
        <translation>O lote aplica a predefinição guardada escolhida aqui, não as alterações por guardar na janela (&quot;%1&quot;): guarde-as como predefinição para as aplicar.</translation>
    </message>
    <message>
        <source>The batch applies the saved preset chosen here.</source>
        <translation>O lote aplica a predefinição guardada escolhida aqui.</translation>
    </message>
    <message>
        <source>page_Holes FramePreview</source>
        <translation>A moldura do pacote com aberturas para fotografias: arraste uma fotografia da faixa para uma abertura para a colocar lá.</translation>
    </message>
</context>
<context>
    <name>WorkSpace</name>
    <message>
        <source>Guidelines Dialog...</source>
        <translation>Diálogo de guias...</translation>
    </message>
    <message>
        <source>GuidelinesDlg_HINT</source>
        <translation>Lista as guias e adiciona-as, altera-as ou remove-as pela posição e pelo ângulo.</translation>
    </message>
    <message>
        <source>Guideline Delete</source>
        <translation>Eliminar guia</translation>
    </message>
    <message>
        <source>GuidelineDelete_HINT</source>
        <translation>Elimina a guia sob o ponteiro.</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Limpar guias</translation>
    </message>
    <message>
        <source>ClearGuidelines_HINT</source>
        <translation>Remove todas as guias do documento.</translation>
    </message>
    <message>
        <source>Lock Guidelines</source>
        <translation>Bloquear guias</translation>
    </message>
    <message>
        <source>LockGuidelines_HINT</source>
        <translation>Bloqueia as guias para que não possam ser movidas nem eliminadas.</translation>
    </message>
</context>
<context>
    <name>ZipLibrary</name>
    <message>
        <source>1-Antique</source>
        <translation>Antigo</translation>
    </message>
    <message>
        <source>2-Wood</source>
        <translation>Madeira</translation>
    </message>
    <message>
        <source>3-Stone</source>
        <translation>Pedra</translation>
    </message>
    <message>
        <source>4-Ornament</source>
        <translation>Ornamento</translation>
    </message>
    <message>
        <source>5-Metal</source>
        <translation>Metal</translation>
    </message>
    <message>
        <source>6-Festive</source>
        <translation>Festivo</translation>
    </message>
    <message>
        <source>1-Hearts</source>
        <translation>Corações</translation>
    </message>
    <message>
        <source>2-Happy Birthday</source>
        <translation>Feliz aniversário</translation>
    </message>
    <message>
        <source>3-Flowers</source>
        <translation>Flores</translation>
    </message>
    <message>
        <source>4-Stars</source>
        <translation>Estrelas</translation>
    </message>
    <message>
        <source>5-Winter</source>
        <translation>Inverno</translation>
    </message>
    <message>
        <source>6-Shapes</source>
        <translation>Formas</translation>
    </message>
    <message>
        <source>3-Surface</source>
        <translation>Superfície</translation>
    </message>
    <message>
        <source>&lt;Custom&gt;...</source>
        <translation>&lt;Personalizado&gt;...</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Não encontrado</translation>
    </message>
</context>
<context>
    <name>Zorpa::DataView::WorkSpaceWindow</name>
    <message>
        <source>Blending Options...</source>
        <translation>Opções de mesclagem...</translation>
    </message>
    <message>
        <source>Blending Options</source>
        <translation>Opções de mesclagem</translation>
    </message>
</context>
<context>
    <name>Batching</name>
    <message numerus="yes">
        <source>%n picture(s) had been written before the batch stopped.</source>
        <translation>
            <numerusform>Tinha sido escrita %n imagem antes de o lote parar.</numerusform>
            <numerusform>Tinham sido escritas %n imagens antes de o lote parar.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) written to %1.</source>
        <translation>
            <numerusform>%n imagem escrita em %1.</numerusform>
            <numerusform>%n imagens escritas em %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... e mais %n</numerusform>
            <numerusform>... e mais %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out:</source>
        <translation>Deixados de fora:</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Processamento em lote</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>s</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>day(s)</source>
        <translation>dia(s)</translation>
    </message>
    <message>
        <source>hour(s)</source>
        <translation>hora(s)</translation>
    </message>
    <message>
        <source>Time remain</source>
        <translation>Tempo restante</translation>
    </message>
    <message>
        <source>the effect left it as it was</source>
        <translation>o efeito deixou-o como estava</translation>
    </message>
    <message>
        <source>Invalid source folder name</source>
        <translation>Nome de pasta de origem inválido</translation>
    </message>
    <message>
        <source>Invalid target folder name</source>
        <translation>Nome de pasta de destino inválido</translation>
    </message>
    <message>
        <source>Scanning of folders</source>
        <translation>A analisar pastas</translation>
    </message>
    <message>
        <source>not a picture of a type the program reads</source>
        <translation>não é uma imagem de um tipo que o programa leia</translation>
    </message>
    <message>
        <source>There are no files of supported types</source>
        <translation>Não há ficheiros de tipos suportados</translation>
    </message>
    <message>
        <source>Error saving to file</source>
        <translation>Erro ao guardar no ficheiro</translation>
    </message>
    <message>
        <source>Cannot create folder</source>
        <translation>Não é possível criar a pasta</translation>
    </message>
    <message>
        <source>Processing %1 of %2</source>
        <translation>A processar %1 de %2</translation>
    </message>
    <message>
        <source>Error loading from file</source>
        <translation>Erro ao carregar do ficheiro</translation>
    </message>
    <message>
        <source>Error applying a filter</source>
        <translation>Erro ao aplicar um filtro</translation>
    </message>
</context>
<context>
    <name>TVelmoriaActionSet</name>
    <message>
        <source>The help cannot be opened: no program on this computer opens
%1</source>
        <translation>Não é possível abrir a ajuda: nenhum programa deste computador abre
%1</translation>
    </message>
</context>
<context>
    <name>ZorpaApplication</name>
    <message>
        <source>This file does not exist:</source>
        <translation>Este ficheiro não existe:</translation>
    </message>
    <message>
        <source>These files do not exist:</source>
        <translation>Estes ficheiros não existem:</translation>
    </message>
</context>
<context>
    <name>PluginUI</name>
    <message>
        <source>The file does not exist.</source>
        <translation>O ficheiro não existe.</translation>
    </message>
    <message>
        <source>This is a folder, not a picture.</source>
        <translation>É uma pasta, não uma imagem.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Não é possível ler o ficheiro: %1</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>O ficheiro está vazio.</translation>
    </message>
    <message>
        <source>PDF documents are written by the program, not read.</source>
        <translation>O programa escreve documentos PDF, mas não os lê.</translation>
    </message>
    <message>
        <source>The file is damaged or incomplete.</source>
        <translation>O ficheiro está danificado ou incompleto.</translation>
    </message>
    <message>
        <source>Reader's report: %1</source>
        <translation>Relatório do leitor: %1</translation>
    </message>
    <message>
        <source>It is not a picture of a type the program reads.</source>
        <translation>Não é uma imagem de um tipo que o programa leia.</translation>
    </message>
    <message>
        <source>%1 cannot be opened (in %2).</source>
        <translation>Não é possível abrir %1 (em %2).</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Overwrite this preset?</source>
        <translation>Substituir esta predefinição?</translation>
    </message>
    <message>
        <source>Delete this preset?</source>
        <translation>Eliminar esta predefinição?</translation>
    </message>
    <message>
        <source>Do you use result as source image?</source>
        <translation>Usar o resultado como imagem de origem?</translation>
    </message>
    <message>
        <source>Presets (*.arts *.frame)</source>
        <translation>Predefinições (*.arts *.frame)</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERRO</translation>
    </message>
    <message>
        <source>Not found pack file</source>
        <translation>Ficheiro do pacote não encontrado</translation>
    </message>
    <message>
        <source>Not open pack archive</source>
        <translation>Não é possível abrir o arquivo do pacote</translation>
    </message>
    <message>
        <source>Not found custom frame file</source>
        <translation>Ficheiro da moldura personalizada não encontrado</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Vista</translation>
    </message>
    <message>
        <source>How the source and the result are shown</source>
        <translation>Como são mostrados o original e o resultado</translation>
    </message>
    <message>
        <source>%1 is damaged: its data ends before the picture does. What could be read is shown; the rest of the picture is made up (grey or coarse). Save the result under another name to keep the file as it is.</source>
        <translation>%1 está danificado: os seus dados terminam antes da imagem. É mostrado o que foi possível ler; o resto da imagem é inventado (cinzento ou grosseiro). Guarde o resultado com outro nome para manter o ficheiro como está.</translation>
    </message>
    <message>
        <source>%1 opened damaged, with part of the picture made up. Replace the file with this result?</source>
        <translation>%1 foi aberto danificado, com parte da imagem inventada. Substituir o ficheiro por este resultado?</translation>
    </message>
    <message>
        <source>The layers of %1 cannot be kept under the result (the effect changed the picture's size, place or colour model): the file will hold the result as one flat picture.</source>
        <translation>As camadas de %1 não podem ser mantidas sob o resultado (o efeito alterou o tamanho, a posição ou o modelo de cor da imagem): o ficheiro vai conter o resultado como uma única imagem achatada.</translation>
    </message>
    <message>
        <source>Save anyway?</source>
        <translation>Guardar mesmo assim?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>start_Plugin_Hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Bem-vindo&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Abra uma imagem (Ctrl+O ou largue um ficheiro na janela), escolha um efeito na lista acima e ajuste os seus parâmetros. O painel de sugestões descreve o controlo sob o ponteiro do rato.</translation>
    </message>
    <message>
        <source>%1 holds saved selections that the picture in the window does not: %2. A save keeps them only where it keeps the file's layers, in the program's own documents.</source>
        <translation>%1 contém seleções guardadas que a imagem na janela não tem: %2. Uma gravação só as mantém onde mantém as camadas do ficheiro, nos documentos próprios do programa.</translation>
    </message>
    <message>
        <source>This is a pipe, device or socket, not a picture.</source>
        <translation>É um pipe, dispositivo ou socket, não uma imagem.</translation>
    </message>
    <message>
        <source>One view</source>
        <translation>Vista única</translation>
    </message>
    <message>
        <source>Tabs</source>
        <translation>Separadores</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Lado a lado</translation>
    </message>
    <message>
        <source>Above and below</source>
        <translation>Em cima e em baixo</translation>
    </message>
    <message>
        <source>Saved selections the file does not keep: %1</source>
        <translation>Seleções guardadas que o ficheiro não mantém: %1</translation>
    </message>
    <message>
        <source>clip paths</source>
        <translation>traçados de recorte</translation>
    </message>
    <message>
        <source>masks</source>
        <translation>máscaras</translation>
    </message>
    <message>
        <source>filters</source>
        <translation>filtros</translation>
    </message>
    <message>
        <source>pattern fills</source>
        <translation>preenchimentos com padrão</translation>
    </message>
    <message>
        <source>markers</source>
        <translation>marcadores</translation>
    </message>
    <message>
        <source>dashed strokes</source>
        <translation>traçados tracejados</translation>
    </message>
    <message>
        <source>focal points of radial gradients</source>
        <translation>pontos focais de gradientes radiais</translation>
    </message>
    <message>
        <source>gradients that repeat or reflect (spread methods)</source>
        <translation>gradientes que se repetem ou refletem (métodos de propagação)</translation>
    </message>
    <message>
        <source>%1 holds parts that the program does not draw: %2. The picture differs from what other programs show there, and a save keeps it as it is shown here.</source>
        <translation>%1 contém partes que o programa não desenha: %2. A imagem difere do que outros programas mostram, e uma gravação mantém-na como é mostrada aqui.</translation>
    </message>
    <message>
        <source>Paths the file does not keep: %1</source>
        <translation>Demarcadores que o arquivo não mantém: %1</translation>
    </message>
    <message>
        <source>%1 holds paths that the picture in the window does not: %2. A save keeps them only where it keeps the file's layers, in the program's own documents and in PSD and PSB files.</source>
        <translation>%1 contém demarcadores que a imagem na janela não contém: %2. Ao salvar, eles só são mantidos onde as camadas do arquivo são mantidas: nos documentos próprios do programa e em arquivos PSD e PSB.</translation>
    </message>
    <message>
        <source>%1 is damaged: its data ends after the picture shown, which is whole, and a later page or the transparency mask that followed it is lost. Save the result under another name to keep the file as it is.</source>
        <translation>%1 está danificado: os seus dados terminam depois da imagem mostrada, que está completa, e perdeu-se uma página posterior ou a máscara de transparência que a seguia. Guarde o resultado com outro nome para manter o ficheiro como está.</translation>
    </message>
    <message>
        <source>%1 opened damaged: its picture is whole, but a later page or the transparency mask is lost, and the result keeps only the picture. Replace the file with this result?</source>
        <translation>%1 foi aberto danificado: a sua imagem está completa, mas perdeu-se uma página posterior ou a máscara de transparência, e o resultado guarda só a imagem. Substituir o ficheiro por este resultado?</translation>
    </message>
    <message>
        <source>%1 links to pictures that were not read: %2. Only PNG and JPEG files in the SVG file's folder or below it are read (no absolute paths, network addresses, pipes or devices); the picture lacks them, and a save does not keep them.</source>
        <translation>%1 liga a imagens que não foram lidas: %2. Só são lidos ficheiros PNG e JPEG na pasta do ficheiro SVG ou abaixo dela (nem caminhos absolutos, nem endereços de rede, nem pipes ou dispositivos); a imagem não os tem, e uma gravação não os guarda.</translation>
    </message>
    <message>
        <source>Printed into the PDF file %1.</source>
        <translation>Impresso no ficheiro PDF %1.</translation>
    </message>
    <message>
        <source>Nothing was printed: %1 could not be written.</source>
        <translation>Nada foi impresso: não foi possível escrever %1.</translation>
    </message>
    <message>
        <source>The print job went to the spooler of %1.</source>
        <translation>O trabalho de impressão foi enviado para a fila de %1.</translation>
    </message>
    <message>
        <source>The spooler of %1 refused the print job: nothing was printed.</source>
        <translation>A fila de %1 recusou o trabalho de impressão: nada foi impresso.</translation>
    </message>
</context>
<context>
    <name>BatchUIClass</name>
    <message>
        <source>Original Format</source>
        <translation>Formato original</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Invalid source folder name</source>
        <translation>Nome de pasta de origem inválido</translation>
    </message>
    <message>
        <source>Invalid target folder name</source>
        <translation>Nome de pasta de destino inválido</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Processamento em lote</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Predefinição</translation>
    </message>
    <message>
        <source>Source Folder</source>
        <translation>Pasta de origem</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Recursive scanning of folders</source>
        <translation>Procurar também em subpastas</translation>
    </message>
    <message>
        <source>Target Folder</source>
        <translation>Pasta de destino</translation>
    </message>
    <message>
        <source>Target Filename</source>
        <translation>Nome do ficheiro de destino</translation>
    </message>
    <message>
        <source>Original filename</source>
        <translation>Nome original</translation>
    </message>
    <message>
        <source>Add suffix</source>
        <translation>Acrescentar sufixo</translation>
    </message>
    <message>
        <source>New name (with numbering)</source>
        <translation>Novo nome (numerado)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>For RAW</source>
        <translation>Para RAW</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>SaveAsOptions_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Opções de gravação&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;O formato e as opções com que o lote guarda cada imagem.</translation>
    </message>
</context>
<context>
    <name>Adjustment_LUT3D</name>
    <message>
        <source>3D LUTs</source>
        <translation>LUT 3D</translation>
    </message>
    <message>
        <source>Hald images</source>
        <translation>Imagens Hald</translation>
    </message>
</context>
<context>
    <name>DocumentFilters</name>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinição</translation>
    </message>
    <message>
        <source>Empty LUT</source>
        <translation>LUT vazia</translation>
    </message>
    <message>
        <source>Import LUT</source>
        <translation>Importar LUT</translation>
    </message>
    <message>
        <source>3D LUT &quot;%1&quot;
already exist, override ?</source>
        <translation>A LUT 3D &quot;%1&quot;
já existe. Substituí-la?</translation>
    </message>
    <message>
        <source>Error copy the LUT file to:
&quot;%1&quot;</source>
        <translation>Erro ao copiar o ficheiro LUT para:
&quot;%1&quot;</translation>
    </message>
    <message>
        <source>Export LUT</source>
        <translation>Exportar LUT</translation>
    </message>
    <message>
        <source>Delete the 3D LUT &quot;%1&quot;?</source>
        <translation>Eliminar a LUT 3D &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Save custom preset</source>
        <translation>Guardar predefinição personalizada</translation>
    </message>
    <message>
        <source>Delete custom preset</source>
        <translation>Eliminar predefinição personalizada</translation>
    </message>
    <message>
        <source>Cancel save custom preset</source>
        <translation>Cancelar a gravação da predefinição personalizada</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; reservied</source>
        <translation>O nome de predefinição &quot;%1&quot; está reservado</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; already exist, override ?</source>
        <translation>O nome de predefinição &quot;%1&quot; já existe. Substituí-la?</translation>
    </message>
    <message>
        <source>Preset already exist</source>
        <translation>A predefinição já existe</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a LUT file: it is %2</source>
        <translation>&quot;%1&quot; não é um ficheiro LUT: é %2</translation>
    </message>
    <message>
        <source>Incompatible Color Space</source>
        <translation>Espaço de cor incompatível</translation>
    </message>
    <message>
        <source>The presets file is designed for another effect</source>
        <translation>O ficheiro de predefinições destina-se a outro efeito</translation>
    </message>
</context>
<context>
    <name>Presets</name>
    <message>
        <source>presets</source>
        <translation>predefinições</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Predefinições</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>Exportar predefinição</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>Importar predefinição</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Unsupported filter type</source>
        <translation>Tipo de filtro não suportado</translation>
    </message>
    <message>
        <source>Setting error of preset mode</source>
        <translation>Erro ao definir o modo de predefinição</translation>
    </message>
    <message>
        <source>Error opening frame library</source>
        <translation>Erro ao abrir a biblioteca de molduras</translation>
    </message>
    <message>
        <source>Source image load error</source>
        <translation>Erro ao carregar a imagem de origem</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Erro ao devolver os dados da imagem à aplicação anfitriã</translation>
    </message>
    <message>
        <source>Error opening FramePack0.zip file</source>
        <translation>Erro ao abrir o ficheiro FramePack0.zip</translation>
    </message>
    <message>
        <source>You can not use this picture as a frame. There are no transparent pixels.
The frame must include a transparent area.</source>
        <translation>Não pode usar esta imagem como moldura. Não tem píxeis transparentes.
A moldura tem de incluir uma área transparente.</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automática</translation>
    </message>
    <message>
        <source>Unload overlay image</source>
        <translation>Remover a imagem sobreposta</translation>
    </message>
    <message>
        <source>Unable load file '%1'</source>
        <translation>Não é possível carregar o ficheiro «%1»</translation>
    </message>
    <message>
        <source>page_Holes imageListView HINT</source>
        <translation>As fotografias para as aberturas da moldura: arraste uma fotografia para uma abertura da moldura.</translation>
    </message>
</context>
<context>
    <name>QuitDialog</name>
    <message>
        <source>Do you want to save the changes?</source>
        <translation>Pretende guardar as alterações?</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Atenção</translation>
    </message>
    <message>
        <source>&amp;Don't save</source>
        <translation>&amp;Não guardar</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Do you want to save the changes to %1?</source>
        <translation>Pretende guardar as alterações em %1?</translation>
    </message>
    <message>
        <source>&amp;Don't apply</source>
        <translation>&amp;Não aplicar</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Aplicar</translation>
    </message>
    <message>
        <source>Do you want to apply the changes?</source>
        <translation>Pretende aplicar as alterações?</translation>
    </message>
    <message>
        <source>Do you want to apply the changes to %1?</source>
        <translation>Pretende aplicar as alterações a %1?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Velmoria</name>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Interrupt image processing?</source>
        <translation>Interromper o processamento da imagem?</translation>
    </message>
    <message>
        <source>Select image with transparent area</source>
        <translation>Selecione uma imagem com área transparente</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Imagem PNG (*.png)</translation>
    </message>
    <message>
        <source>Texture will be clean, you certain?</source>
        <translation>A textura vai ser limpa. Tem a certeza?</translation>
    </message>
    <message>
        <source>Image not have alpha channel</source>
        <translation>A imagem não tem canal alfa</translation>
    </message>
    <message>
        <source>There is no memory for filter work</source>
        <translation>Não há memória para o efeito</translation>
    </message>
    <message>
        <source>Empty texture inadmissibly</source>
        <translation>Não é admitida uma textura vazia</translation>
    </message>
    <message>
        <source>Unnamed image, select texture again</source>
        <translation>Imagem sem nome, escolha de novo a textura</translation>
    </message>
    <message>
        <source>Unable load texture image</source>
        <translation>Não é possível carregar a imagem da textura</translation>
    </message>
    <message>
        <source>Incomplete color space</source>
        <translation>Espaço de cor incompleto</translation>
    </message>
    <message>
        <source>Image already is pure gray</source>
        <translation>A imagem já é só cinzento</translation>
    </message>
    <message>
        <source>Transparency is locked on this layer. You can use color.
Or back to the editor and unlock transparency / duplicate the layer.</source>
        <translation>A transparência desta camada está bloqueada. Pode usar cor.
Ou volte ao editor e desbloqueie a transparência / duplique a camada.</translation>
    </message>
    <message>
        <source>Velmoria preset</source>
        <translation>Predefinição Velmoria</translation>
    </message>
    <message>
        <source>Load parameters from</source>
        <translation>Carregar parâmetros de</translation>
    </message>
    <message>
        <source>Save current parameters as</source>
        <translation>Guardar os parâmetros atuais como</translation>
    </message>
</context>
<context>
    <name>PresetsDialogUIClass</name>
    <message>
        <source>User presets</source>
        <translation>Predefinições do utilizador</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Import presets</source>
        <translation>Importar predefinições</translation>
    </message>
    <message>
        <source>Export presets</source>
        <translation>Exportar predefinições</translation>
    </message>
</context>
<context>
    <name>ACCOptionsDlg</name>
    <message>
        <source>Auto Color Correction Options</source>
        <translation>Opções da correção automática da cor</translation>
    </message>
    <message>
        <source>Algorithms</source>
        <translation>Algoritmos</translation>
    </message>
    <message>
        <source>Enhance Monochromatic Contrast</source>
        <translation>Melhorar o contraste monocromático</translation>
    </message>
    <message>
        <source>Enhance Per Channel Contrast</source>
        <translation>Melhorar o contraste por canal</translation>
    </message>
    <message>
        <source>Target Colors &amp;&amp; Clipping</source>
        <translation>Cores de destino &amp;&amp; recorte</translation>
    </message>
    <message>
        <source>Shadows clip</source>
        <translation>Recorte das sombras</translation>
    </message>
    <message>
        <source>Highlights clip</source>
        <translation>Recorte das altas luzes</translation>
    </message>
    <message>
        <source>Save as defaults</source>
        <translation>Guardar como predefinição</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Repor predefinições</translation>
    </message>
</context>
<context>
    <name>CTX:PresetsVelmoria</name>
    <message>
        <source>Almond</source>
        <translation>Amêndoa</translation>
    </message>
    <message>
        <source>Black Strokes</source>
        <translation>Traços pretos</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Nuvem</translation>
    </message>
    <message>
        <source>Double Frame</source>
        <translation>Moldura dupla</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>Vidro</translation>
    </message>
    <message>
        <source>Glaze</source>
        <translation>Esmalte</translation>
    </message>
    <message>
        <source>Gold Frame</source>
        <translation>Moldura dourada</translation>
    </message>
    <message>
        <source>Harmony</source>
        <translation>Harmonia</translation>
    </message>
    <message>
        <source>Memory Book</source>
        <translation>Livro de memórias</translation>
    </message>
    <message>
        <source>Postcard</source>
        <translation>Postal</translation>
    </message>
    <message>
        <source>Retro Style</source>
        <translation>Estilo retro</translation>
    </message>
    <message>
        <source>Silver Frame</source>
        <translation>Moldura prateada</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Vintage</translation>
    </message>
    <message>
        <source>B&amp;W Photo</source>
        <translation>Foto P&amp;B</translation>
    </message>
    <message>
        <source>B&amp;W Bright</source>
        <translation>P&amp;B claro</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sépia</translation>
    </message>
    <message>
        <source>Sepia Light</source>
        <translation>Sépia suave</translation>
    </message>
    <message>
        <source>Warm</source>
        <translation>Quente</translation>
    </message>
    <message>
        <source>Restrained Color</source>
        <translation>Cor contida</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinição</translation>
    </message>
    <message>
        <source>Apple Green</source>
        <translation>Verde-maçã</translation>
    </message>
    <message>
        <source>Baroque</source>
        <translation>Barroco</translation>
    </message>
    <message>
        <source>Bohemian</source>
        <translation>Boémio</translation>
    </message>
    <message>
        <source>Calamondin</source>
        <translation>Calamondim</translation>
    </message>
    <message>
        <source>Dark Green</source>
        <translation>Verde-escuro</translation>
    </message>
    <message>
        <source>Easter</source>
        <translation>Páscoa</translation>
    </message>
    <message>
        <source>Flower Garland</source>
        <translation>Grinalda de flores</translation>
    </message>
    <message>
        <source>Forget-Me-Not</source>
        <translation>Não-me-esqueças</translation>
    </message>
    <message>
        <source>Geometric</source>
        <translation>Geométrico</translation>
    </message>
    <message>
        <source>Gothic</source>
        <translation>Gótico</translation>
    </message>
    <message>
        <source>Gray Alder Wood</source>
        <translation>Madeira de amieiro-cinzento</translation>
    </message>
    <message>
        <source>Gray Brick</source>
        <translation>Tijolo cinzento</translation>
    </message>
    <message>
        <source>Holly</source>
        <translation>Azevinho</translation>
    </message>
    <message>
        <source>Jingle Bells</source>
        <translation>Sininhos</translation>
    </message>
    <message>
        <source>Jungle</source>
        <translation>Selva</translation>
    </message>
    <message>
        <source>Lemon Chiffon</source>
        <translation>Chiffon de limão</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Carta</translation>
    </message>
    <message>
        <source>Luxury</source>
        <translation>Luxo</translation>
    </message>
    <message>
        <source>Moss Green</source>
        <translation>Verde-musgo</translation>
    </message>
    <message>
        <source>Pumpkins</source>
        <translation>Abóboras</translation>
    </message>
    <message>
        <source>Shabby Chic</source>
        <translation>Shabby chic</translation>
    </message>
    <message>
        <source>Simple Elegance</source>
        <translation>Elegância simples</translation>
    </message>
    <message>
        <source>Snowflakes</source>
        <translation>Flocos de neve</translation>
    </message>
    <message>
        <source>Xmas</source>
        <translation>Natal</translation>
    </message>
    <message>
        <source>Black Frame</source>
        <translation>Moldura preta</translation>
    </message>
    <message>
        <source>Blackberry</source>
        <translation>Amora</translation>
    </message>
    <message>
        <source>Chief</source>
        <translation>Chefe</translation>
    </message>
    <message>
        <source>Cotton Candy</source>
        <translation>Algodão-doce</translation>
    </message>
    <message>
        <source>Duplex</source>
        <translation>Duplex</translation>
    </message>
    <message>
        <source>Elegant</source>
        <translation>Elegante</translation>
    </message>
    <message>
        <source>Garnet</source>
        <translation>Granada</translation>
    </message>
    <message>
        <source>Honeydew</source>
        <translation>Melão</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Lima</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>Meia-noite</translation>
    </message>
    <message>
        <source>Misty</source>
        <translation>Enevoado</translation>
    </message>
    <message>
        <source>Right Shift</source>
        <translation>Deslocado à direita</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Sombra</translation>
    </message>
    <message>
        <source>Wide Frame</source>
        <translation>Moldura larga</translation>
    </message>
    <message>
        <source>Amethyst</source>
        <translation>Ametista</translation>
    </message>
    <message>
        <source>Cold Night</source>
        <translation>Noite fria</translation>
    </message>
    <message>
        <source>Ice Cream</source>
        <translation>Gelado</translation>
    </message>
    <message>
        <source>Ice Flowers</source>
        <translation>Flores de gelo</translation>
    </message>
    <message>
        <source>Rime</source>
        <translation>Geada</translation>
    </message>
    <message>
        <source>Salt &amp; Pepper</source>
        <translation>Sal e pimenta</translation>
    </message>
    <message>
        <source>Sand Blast</source>
        <translation>Jato de areia</translation>
    </message>
    <message>
        <source>Snowstorm</source>
        <translation>Tempestade de neve</translation>
    </message>
    <message>
        <source>Intense</source>
        <translation>Intenso</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>Natural</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>B&amp;W</source>
        <translation>P&amp;B</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Preto</translation>
    </message>
    <message>
        <source>Blue Lines</source>
        <translation>Linhas azuis</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Castanho</translation>
    </message>
    <message>
        <source>Color Halftone</source>
        <translation>Meio-tom a cores</translation>
    </message>
    <message>
        <source>Comic Lines</source>
        <translation>Linhas de banda desenhada</translation>
    </message>
    <message>
        <source>Cross-Stitch</source>
        <translation>Ponto de cruz</translation>
    </message>
    <message>
        <source>Dash</source>
        <translation>Traços</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Pontos</translation>
    </message>
    <message>
        <source>Gross BW</source>
        <translation>P&amp;B grosseiro</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>Monocromático</translation>
    </message>
    <message>
        <source>Orange Dots</source>
        <translation>Pontos laranja</translation>
    </message>
    <message>
        <source>Pink Disco</source>
        <translation>Disco cor-de-rosa</translation>
    </message>
    <message>
        <source>Pixel Art</source>
        <translation>Pixel art</translation>
    </message>
    <message>
        <source>Pop Art</source>
        <translation>Pop art</translation>
    </message>
    <message>
        <source>Strips</source>
        <translation>Tiras</translation>
    </message>
    <message>
        <source>BW</source>
        <translation>P&amp;B</translation>
    </message>
    <message>
        <source>BW Contrast</source>
        <translation>P&amp;B contrastado</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Escuro</translation>
    </message>
    <message>
        <source>Inverse</source>
        <translation>Inverso</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>More Blue</source>
        <translation>Mais azul</translation>
    </message>
    <message>
        <source>More Green</source>
        <translation>Mais verde</translation>
    </message>
    <message>
        <source>More Red</source>
        <translation>Mais vermelho</translation>
    </message>
    <message>
        <source>Black Reverse</source>
        <translation>Verso preto</translation>
    </message>
    <message>
        <source>Bottom Curl</source>
        <translation>Dobra em baixo</translation>
    </message>
    <message>
        <source>Bronze Reverse</source>
        <translation>Verso bronze</translation>
    </message>
    <message>
        <source>Celadon Background</source>
        <translation>Fundo celadon</translation>
    </message>
    <message>
        <source>Dark Lavender Background</source>
        <translation>Fundo lavanda-escuro</translation>
    </message>
    <message>
        <source>Gold Reverse</source>
        <translation>Verso dourado</translation>
    </message>
    <message>
        <source>Left Curl</source>
        <translation>Dobra à esquerda</translation>
    </message>
    <message>
        <source>Rouleau</source>
        <translation>Rolo</translation>
    </message>
    <message>
        <source>Silver Reverse</source>
        <translation>Verso prateado</translation>
    </message>
    <message>
        <source>Slight Curl</source>
        <translation>Dobra ligeira</translation>
    </message>
    <message>
        <source>Christmas</source>
        <translation>Natal</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Clássico</translation>
    </message>
    <message>
        <source>Darkwood</source>
        <translation>Madeira escura</translation>
    </message>
    <message>
        <source>Eggplant</source>
        <translation>Beringela</translation>
    </message>
    <message>
        <source>Fandango</source>
        <translation>Fandango</translation>
    </message>
    <message>
        <source>Flirt</source>
        <translation>Namoro</translation>
    </message>
    <message>
        <source>Gold Gigger</source>
        <translation>Brilho dourado</translation>
    </message>
    <message>
        <source>Graphite</source>
        <translation>Grafite</translation>
    </message>
    <message>
        <source>Happy New Year</source>
        <translation>Feliz Ano Novo</translation>
    </message>
    <message>
        <source>Harvest</source>
        <translation>Colheita</translation>
    </message>
    <message>
        <source>Heliotrope</source>
        <translation>Heliotrópio</translation>
    </message>
    <message>
        <source>High-Tech</source>
        <translation>Alta tecnologia</translation>
    </message>
    <message>
        <source>Ivory</source>
        <translation>Marfim</translation>
    </message>
    <message>
        <source>Old School</source>
        <translation>Velha guarda</translation>
    </message>
    <message>
        <source>Oval</source>
        <translation>Oval</translation>
    </message>
    <message>
        <source>Peach</source>
        <translation>Pêssego</translation>
    </message>
    <message>
        <source>Photo Album</source>
        <translation>Álbum de fotografias</translation>
    </message>
    <message>
        <source>Platinum</source>
        <translation>Platina</translation>
    </message>
    <message>
        <source>Provence</source>
        <translation>Provença</translation>
    </message>
    <message>
        <source>Quartz</source>
        <translation>Quartzo</translation>
    </message>
    <message>
        <source>Romantic</source>
        <translation>Romântico</translation>
    </message>
    <message>
        <source>Sacrament</source>
        <translation>Sacramento</translation>
    </message>
    <message>
        <source>White Chocolate</source>
        <translation>Chocolate branco</translation>
    </message>
    <message>
        <source>Winter Forest</source>
        <translation>Floresta de inverno</translation>
    </message>
    <message>
        <source>B-Day</source>
        <translation>Aniversário</translation>
    </message>
    <message>
        <source>Camomile</source>
        <translation>Camomila</translation>
    </message>
    <message>
        <source>Сelebration</source>
        <translation>Celebração</translation>
    </message>
    <message>
        <source>Christmas Balls</source>
        <translation>Bolas de Natal</translation>
    </message>
    <message>
        <source>Coffee Time</source>
        <translation>Hora do café</translation>
    </message>
    <message>
        <source>Comics</source>
        <translation>Banda desenhada</translation>
    </message>
    <message>
        <source>Cupid's-Delight</source>
        <translation>Delícia de Cupido</translation>
    </message>
    <message>
        <source>Flowers</source>
        <translation>Flores</translation>
    </message>
    <message>
        <source>Green </source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Hall of Fame</source>
        <translation>Galeria da fama</translation>
    </message>
    <message>
        <source>Holiday Rush</source>
        <translation>Azáfama das festas</translation>
    </message>
    <message>
        <source>Little Princess</source>
        <translation>Pequena princesa</translation>
    </message>
    <message>
        <source>Love Letter</source>
        <translation>Carta de amor</translation>
    </message>
    <message>
        <source>Merry Xmas</source>
        <translation>Feliz Natal</translation>
    </message>
    <message>
        <source>Ornamental</source>
        <translation>Ornamental</translation>
    </message>
    <message>
        <source>Plants</source>
        <translation>Plantas</translation>
    </message>
    <message>
        <source>Spring</source>
        <translation>Primavera</translation>
    </message>
    <message>
        <source>Starry Sky</source>
        <translation>Céu estrelado</translation>
    </message>
    <message>
        <source>Stellar </source>
        <translation>Estelar</translation>
    </message>
    <message>
        <source>Strawberry</source>
        <translation>Morango</translation>
    </message>
    <message>
        <source>Sunny Day</source>
        <translation>Dia de sol</translation>
    </message>
    <message>
        <source>Sweet Couple </source>
        <translation>Casal doce</translation>
    </message>
    <message>
        <source>Trick or Treat</source>
        <translation>Doçura ou travessura</translation>
    </message>
    <message>
        <source>Valentine</source>
        <translation>Dia dos Namorados</translation>
    </message>
    <message>
        <source>Vitrage</source>
        <translation>Vitral</translation>
    </message>
    <message>
        <source>Witchcraft</source>
        <translation>Bruxaria</translation>
    </message>
    <message>
        <source>Xmas Cheer</source>
        <translation>Alegria natalícia</translation>
    </message>
    <message>
        <source>Yellow Shapes</source>
        <translation>Formas amarelas</translation>
    </message>
    <message>
        <source>Black Coffee</source>
        <translation>Café simples</translation>
    </message>
    <message>
        <source>Black Mirror</source>
        <translation>Espelho negro</translation>
    </message>
    <message>
        <source>Black Rags</source>
        <translation>Farrapos pretos</translation>
    </message>
    <message>
        <source>Caribbean</source>
        <translation>Caraíbas</translation>
    </message>
    <message>
        <source>Flour</source>
        <translation>Farinha</translation>
    </message>
    <message>
        <source>Hot Sand</source>
        <translation>Areia quente</translation>
    </message>
    <message>
        <source>Magic</source>
        <translation>Magia</translation>
    </message>
    <message>
        <source>Matt</source>
        <translation>Mate</translation>
    </message>
    <message>
        <source>Metallic</source>
        <translation>Metálico</translation>
    </message>
    <message>
        <source>Newsprint</source>
        <translation>Papel de jornal</translation>
    </message>
    <message>
        <source>Rags</source>
        <translation>Farrapos</translation>
    </message>
    <message>
        <source>Rust</source>
        <translation>Ferrugem</translation>
    </message>
    <message>
        <source>Shimmer</source>
        <translation>Cintilar</translation>
    </message>
    <message>
        <source>Snow Powder</source>
        <translation>Neve em pó</translation>
    </message>
    <message>
        <source>White Rags</source>
        <translation>Farrapos brancos</translation>
    </message>
    <message>
        <source>Black Water</source>
        <translation>Água negra</translation>
    </message>
    <message>
        <source>Deep Blue</source>
        <translation>Azul profundo</translation>
    </message>
    <message>
        <source>Licorice</source>
        <translation>Alcaçuz</translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation>Mínimo</translation>
    </message>
    <message>
        <source>Paint Strokes</source>
        <translation>Pinceladas</translation>
    </message>
    <message>
        <source>Royal Purple</source>
        <translation>Púrpura real</translation>
    </message>
    <message>
        <source>Sienna</source>
        <translation>Siena</translation>
    </message>
    <message>
        <source>Squared</source>
        <translation>Quadriculado</translation>
    </message>
    <message>
        <source>Straw</source>
        <translation>Palha</translation>
    </message>
    <message>
        <source>Thin Lines</source>
        <translation>Linhas finas</translation>
    </message>
    <message>
        <source>Wicker</source>
        <translation>Vime</translation>
    </message>
    <message>
        <source>Bubble Gum</source>
        <translation>Pastilha elástica</translation>
    </message>
    <message>
        <source>Crystal</source>
        <translation>Cristal</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Diamante</translation>
    </message>
    <message>
        <source>Dusty Rose</source>
        <translation>Rosa-velho</translation>
    </message>
    <message>
        <source>Gold Leaf</source>
        <translation>Folha de ouro</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espaço</translation>
    </message>
    <message>
        <source>Sparkles</source>
        <translation>Faíscas</translation>
    </message>
    <message>
        <source>Colorful</source>
        <translation>Colorido</translation>
    </message>
    <message>
        <source>Disco Ball</source>
        <translation>Bola de espelhos</translation>
    </message>
    <message>
        <source>Fancywork</source>
        <translation>Lavores</translation>
    </message>
    <message>
        <source>Flamingo</source>
        <translation>Flamingo</translation>
    </message>
    <message>
        <source>Gold Dust</source>
        <translation>Pó de ouro</translation>
    </message>
    <message>
        <source>Lump Sugar</source>
        <translation>Açúcar em cubos</translation>
    </message>
    <message>
        <source>Marshmallow</source>
        <translation>Marshmallow</translation>
    </message>
    <message>
        <source>Moroccan</source>
        <translation>Marroquino</translation>
    </message>
    <message>
        <source>Orchid</source>
        <translation>Orquídea</translation>
    </message>
    <message>
        <source>Pixelation</source>
        <translation>Pixelização</translation>
    </message>
    <message>
        <source>Plasma TV</source>
        <translation>Televisão de plasma</translation>
    </message>
    <message>
        <source>Stardust</source>
        <translation>Poeira estelar</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>Azulejo</translation>
    </message>
    <message>
        <source>Modern</source>
        <translation>Moderno</translation>
    </message>
    <message>
        <source>Desert Night</source>
        <translation>Noite no deserto</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fúcsia</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Azul-celeste</translation>
    </message>
    <message>
        <source>Emerald</source>
        <translation>Esmeralda</translation>
    </message>
    <message>
        <source>Blond</source>
        <translation>Loiro</translation>
    </message>
    <message>
        <source>Cashmere</source>
        <translation>Caxemira</translation>
    </message>
    <message>
        <source>Honey</source>
        <translation>Mel</translation>
    </message>
    <message>
        <source>Ocean Waves</source>
        <translation>Ondas do oceano</translation>
    </message>
    <message>
        <source>Accent</source>
        <translation>Destaque</translation>
    </message>
    <message>
        <source>Twilight Lavender</source>
        <translation>Lavanda crepuscular</translation>
    </message>
    <message>
        <source>Ultra Pink</source>
        <translation>Rosa vivo</translation>
    </message>
    <message>
        <source>Vivid</source>
        <translation>Vivo</translation>
    </message>
    <message>
        <source>Tea Rose</source>
        <translation>Rosa-chá</translation>
    </message>
    <message>
        <source>Fusion</source>
        <translation>Fusão</translation>
    </message>
    <message>
        <source>Neon Light</source>
        <translation>Luz de néon</translation>
    </message>
    <message>
        <source>Incognito</source>
        <translation>Incógnito</translation>
    </message>
    <message>
        <source>Cornflower</source>
        <translation>Centáurea</translation>
    </message>
    <message>
        <source>Radiant</source>
        <translation>Radiante</translation>
    </message>
    <message>
        <source>Desaturation</source>
        <translation>Dessaturação</translation>
    </message>
    <message>
        <source>Coral</source>
        <translation>Coral</translation>
    </message>
    <message>
        <source>Forest Mint</source>
        <translation>Menta da floresta</translation>
    </message>
    <message>
        <source>Rhythm</source>
        <translation>Ritmo</translation>
    </message>
    <message>
        <source>Storm</source>
        <translation>Tempestade</translation>
    </message>
    <message>
        <source>Dust</source>
        <translation>Pó</translation>
    </message>
    <message>
        <source>Haze</source>
        <translation>Névoa</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>Tinta</translation>
    </message>
    <message>
        <source>Nude Stripes</source>
        <translation>Riscas cor de pele</translation>
    </message>
    <message>
        <source>Onyx</source>
        <translation>Ónix</translation>
    </message>
    <message>
        <source>Silk</source>
        <translation>Seda</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>Neve</translation>
    </message>
    <message>
        <source>Soft Strokes</source>
        <translation>Traços suaves</translation>
    </message>
    <message>
        <source>Strings</source>
        <translation>Cordas</translation>
    </message>
    <message>
        <source>Wine Red</source>
        <translation>Vermelho-vinho</translation>
    </message>
    <message>
        <source>Cold</source>
        <translation>Frio</translation>
    </message>
    <message>
        <source>Darkening</source>
        <translation>Escurecer</translation>
    </message>
    <message>
        <source>Lightening</source>
        <translation>Clarear</translation>
    </message>
    <message>
        <source>Baby Blue</source>
        <translation>Azul-bebé</translation>
    </message>
    <message>
        <source>Cyclamen</source>
        <translation>Ciclame</translation>
    </message>
    <message>
        <source>Delicate</source>
        <translation>Delicado</translation>
    </message>
    <message>
        <source>Eclipse</source>
        <translation>Eclipse</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Esbatido</translation>
    </message>
    <message>
        <source>Flair</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>Flax</source>
        <translation>Linho</translation>
    </message>
    <message>
        <source>Gray Vignette</source>
        <translation>Vinheta cinzenta</translation>
    </message>
    <message>
        <source>Intense Shading</source>
        <translation>Sombreado intenso</translation>
    </message>
    <message>
        <source>Joyful Orange</source>
        <translation>Laranja alegre</translation>
    </message>
    <message>
        <source>Light Shading</source>
        <translation>Sombreado suave</translation>
    </message>
    <message>
        <source>Medium Shading</source>
        <translation>Sombreado médio</translation>
    </message>
    <message>
        <source>Retro Movie</source>
        <translation>Filme retro</translation>
    </message>
    <message>
        <source>Rounded Corners</source>
        <translation>Cantos arredondados</translation>
    </message>
    <message>
        <source>Soft Focus</source>
        <translation>Foco suave</translation>
    </message>
    <message>
        <source>Transparent Oval</source>
        <translation>Oval transparente</translation>
    </message>
    <message>
        <source>White Cloud</source>
        <translation>Nuvem branca</translation>
    </message>
    <message>
        <source>Alter Ego</source>
        <translation>Alter ego</translation>
    </message>
    <message>
        <source>Blotches</source>
        <translation>Manchas</translation>
    </message>
    <message>
        <source>Blue Lemon</source>
        <translation>Limão azul</translation>
    </message>
    <message>
        <source>Hide and Seek</source>
        <translation>Escondidas</translation>
    </message>
    <message>
        <source>Jalousie</source>
        <translation>Persiana</translation>
    </message>
    <message>
        <source>Kandinsky</source>
        <translation>Kandinsky</translation>
    </message>
    <message>
        <source>Mirage</source>
        <translation>Miragem</translation>
    </message>
    <message>
        <source>Passion Rouge</source>
        <translation>Vermelho paixão</translation>
    </message>
    <message>
        <source>Retro Gleam</source>
        <translation>Brilho retro</translation>
    </message>
    <message>
        <source>Super Shift Green Violet</source>
        <translation>Super desvio verde-violeta</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
</context>
<context>
    <name>Modules</name>
    <message>
        <source>Classic</source>
        <translation>Clássica</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Padrão</translation>
    </message>
    <message>
        <source>Strokes</source>
        <translation>Traços</translation>
    </message>
    <message>
        <source>Scratches</source>
        <translation>Riscos</translation>
    </message>
    <message>
        <source>Page Curl</source>
        <translation>Página dobrada</translation>
    </message>
    <message>
        <source>Squares</source>
        <translation>Quadrados</translation>
    </message>
    <message>
        <source>Ragged</source>
        <translation>Rasgado</translation>
    </message>
    <message>
        <source>Spray</source>
        <translation>Spray</translation>
    </message>
    <message>
        <source>Artistic</source>
        <translation>Artístico</translation>
    </message>
    <message>
        <source>Frost</source>
        <translation>Geada</translation>
    </message>
    <message>
        <source>Artistic Crop</source>
        <translation>Recorte artístico</translation>
    </message>
    <message>
        <source>Partout</source>
        <translation>Passe-partout</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Vintage</translation>
    </message>
    <message>
        <source>Black and White</source>
        <translation>Preto e branco</translation>
    </message>
    <message>
        <source>Shift Colors</source>
        <translation>Deslocar cores</translation>
    </message>
    <message>
        <source>Channel Mixer</source>
        <translation>Misturador canais</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Textura</translation>
    </message>
    <message>
        <source>Glamour</source>
        <translation>Glamour</translation>
    </message>
    <message>
        <source>Two Keys</source>
        <translation>Duas chaves</translation>
    </message>
    <message>
        <source>Halftone</source>
        <translation>Meio-tom</translation>
    </message>
    <message>
        <source>Stripes</source>
        <translation>Faixas</translation>
    </message>
    <message>
        <source>Glitch</source>
        <translation>Glitch</translation>
    </message>
    <message>
        <source>Vova Dodivud Udazez</source>
        <translation>Vova Dodivud Udazez</translation>
    </message>
    <message>
        <source>HINT Classic</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Clássica&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Uma moldura de uma ou mais margens coloridas à volta da imagem.</translation>
    </message>
    <message>
        <source>HINT Pattern</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Padrão&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Uma moldura preenchida com um padrão.</translation>
    </message>
    <message>
        <source>HINT Strokes</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Traços&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Uma moldura de pinceladas ao longo das margens.</translation>
    </message>
    <message>
        <source>HINT Scratches</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Riscos&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Riscos e grão sobre a imagem, como numa película antiga.</translation>
    </message>
    <message>
        <source>HINT Page Curl</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Página dobrada&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Dobra um canto da imagem como uma página.</translation>
    </message>
    <message>
        <source>HINT Squares</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Quadrados&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Uma moldura de quadrados que recortam as margens.</translation>
    </message>
    <message>
        <source>HINT Ragged</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Rasgado&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Margens irregulares e rasgadas.</translation>
    </message>
    <message>
        <source>HINT Spray</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Spray&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Margens pulverizadas como com um aerógrafo.</translation>
    </message>
    <message>
        <source>HINT Artistic</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Artístico&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Margens artísticas feitas a partir de uma máscara.</translation>
    </message>
    <message>
        <source>HINT Frost</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Geada&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Margens geladas, como numa janela fria.</translation>
    </message>
    <message>
        <source>HINT Artistic Crop</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Recorte artístico&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Recorta a imagem numa forma artística.</translation>
    </message>
    <message>
        <source>HINT Partout</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Passe-partout&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Um passe-partout à volta da imagem, como numa moldura de quadro.</translation>
    </message>
    <message>
        <source>HINT Vintage</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Vintage&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Os tons, a vinheta e o desgaste de uma fotografia antiga.</translation>
    </message>
    <message>
        <source>HINT Vova Dodivud Udazez</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Vova Dodivud Udazez&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Molduras dos pacotes de molduras, com lugares para as suas fotografias.</translation>
    </message>
    <message>
        <source>HINT Black and White</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Preto e branco&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Converte a imagem em preto e branco, com uma mistura dos canais.</translation>
    </message>
    <message>
        <source>HINT Shift Colors</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Deslocar cores&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Desloca as cores da imagem.</translation>
    </message>
    <message>
        <source>HINT Channel Mixer</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Misturador de canais&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Mistura os canais de cor em canais novos.</translation>
    </message>
    <message>
        <source>HINT Texture</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Textura&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Aplica uma textura sobre a imagem.</translation>
    </message>
    <message>
        <source>HINT Glamour</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Glamour&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Um brilho suave que alisa a pele e ilumina a imagem.</translation>
    </message>
    <message>
        <source>HINT Two Keys</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Duas chaves&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Transforma os tons escuros e claros em duas cores.</translation>
    </message>
    <message>
        <source>HINT Halftone</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Meio-tom&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Imprime a imagem em pontos, como num jornal.</translation>
    </message>
    <message>
        <source>HINT Stripes</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Faixas&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Faixas sobre a imagem.</translation>
    </message>
    <message>
        <source>HINT Glitch</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Glitch&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Falhas digitais: linhas deslocadas, canais de cor e ruído.</translation>
    </message>
</context>
<context>
    <name>ComboBoxes</name>
    <message>
        <source>Center</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Círculo</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Ortogonal</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Esquerda</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linha</translation>
    </message>
    <message>
        <source>Rhomb</source>
        <translation>Losango</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Direita</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Quadrado</translation>
    </message>
    <message>
        <source>Triangular</source>
        <translation>Triangular</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Suave</translation>
    </message>
    <message>
        <source>Grain</source>
        <translation>Grão</translation>
    </message>
    <message>
        <source>Spot</source>
        <translation>Mancha</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Sobrepor</translation>
    </message>
    <message>
        <source>Softlight</source>
        <translation>Luz suave</translation>
    </message>
</context>
<context>
    <name>Navigator</name>
    <message>
        <source>Navigator</source>
        <translation>Navegador</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Escala</translation>
    </message>
    <message>
        <source>Reduce Scale</source>
        <translation>Reduzir</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Fit image</source>
        <translation>Ajustar imagem</translation>
    </message>
</context>
<context>
    <name>Zorpa::DataView::Navigator</name>
    <message>
        <source>Navigator</source>
        <translation>Navegador</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Escala</translation>
    </message>
    <message>
        <source>Reduce Scale</source>
        <translation>Reduzir</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Fit image</source>
        <translation>Ajustar imagem</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Navegador&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Mostra a imagem inteira; o retângulo marca a parte visível na vista. Arraste o retângulo para mover a vista; altere a escala com a caixa, o cursor ou os botões.</translation>
    </message>
</context>
<context>
    <name>PackListUpdate</name>
    <message>
        <source>Attention</source>
        <translation>Atenção</translation>
    </message>
    <message>
        <source>New frame pack is available! Update the list of the packs?</source>
        <translation>Está disponível um novo pacote de molduras! Atualizar a lista de pacotes?</translation>
    </message>
</context>
<context>
    <name>PackManager</name>
    <message>
        <source>Put to favorites</source>
        <translation>Adicionar aos favoritos</translation>
    </message>
    <message>
        <source>Select a pack of the list to download it.</source>
        <translation>Selecione um pacote da lista para o transferir.</translation>
    </message>
    <message>
        <source>Select a pack in the pack folder to delete it.</source>
        <translation>Selecione um pacote da pasta de pacotes para o eliminar.</translation>
    </message>
    <message>
        <source>This pack is in the pack folder already.</source>
        <translation>Este pacote já está na pasta de pacotes.</translation>
    </message>
    <message>
        <source>The pack list gives no download for this pack (its size and checksum).</source>
        <translation>A lista de pacotes não indica transferência para este pacote (tamanho e soma de verificação).</translation>
    </message>
    <message>
        <source>Download the selected pack into the pack folder.</source>
        <translation>Transferir o pacote selecionado para a pasta de pacotes.</translation>
    </message>
    <message>
        <source>Delete the selected pack from the pack folder.</source>
        <translation>Eliminar o pacote selecionado da pasta de pacotes.</translation>
    </message>
    <message>
        <source>This pack is not in the pack folder: there is nothing to delete.</source>
        <translation>Este pacote não está na pasta de pacotes: não há nada para eliminar.</translation>
    </message>
    <message>
        <source>Select one pack at a time to download it.</source>
        <translation>Selecione um pacote de cada vez para o transferir.</translation>
    </message>
    <message>
        <source>Delete the selected packs from the pack folder.</source>
        <translation>Eliminar os pacotes selecionados da pasta de pacotes.</translation>
    </message>
    <message>
        <source>Some of the selected packs are not in the pack folder: select only packs that are there to delete them.</source>
        <translation>Alguns dos pacotes selecionados não estão na pasta de pacotes: para os eliminar, selecione apenas pacotes que lá estejam.</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>A transferência falhou: %1.</translation>
    </message>
    <message>
        <source>the pack list gives no size and checksum</source>
        <translation>a lista de pacotes não indica tamanho nem soma de verificação</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Atenção</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>A transferir...</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERRO</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Transferir</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Próprios</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Transferidos</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Using only</source>
        <translation>Só em uso</translation>
    </message>
    <message>
        <source>Liked only</source>
        <translation>Só favoritos</translation>
    </message>
    <message>
        <source>Not loaded</source>
        <translation>Não carregados</translation>
    </message>
    <message>
        <source>Available Frame Packs</source>
        <translation>Pacotes de molduras disponíveis</translation>
    </message>
    <message>
        <source>Reload List</source>
        <translation>Recarregar lista</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Criar</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Stroke list mode</source>
        <translation>Vista de lista</translation>
    </message>
    <message>
        <source>Icon grid mode</source>
        <translation>Vista de ícones</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>no download server is set</source>
        <translation>não está definido nenhum servidor de transferência</translation>
    </message>
    <message>
        <source>Pack: %1
It will be removed, are you sure ?</source>
        <translation>Pacote: %1
Vai ser removido. Tem a certeza?</translation>
    </message>
    <message>
        <source>Specified packs will be removed, are you sure ?</source>
        <translation>Os pacotes selecionados vão ser removidos. Tem a certeza?</translation>
    </message>
    <message>
        <source>File: %1
Can't delete the file.
Perhaps it is open in the Frame or some program.</source>
        <translation>Ficheiro: %1
Não é possível eliminar o ficheiro.
Talvez esteja aberto na moldura ou noutro programa.</translation>
    </message>
    <message>
        <source>Updating Information... </source>
        <translation>A atualizar a informação... </translation>
    </message>
    <message>
        <source>The pack cannot be downloaded: no download server is set.</source>
        <translation>Não é possível transferir o pacote: não está definido nenhum servidor de transferência.</translation>
    </message>
    <message>
        <source>The list of packs cannot be reloaded: no download server is set.</source>
        <translation>Não é possível recarregar a lista de pacotes: não está definido nenhum servidor de transferência.</translation>
    </message>
</context>
<context>
    <name>OptionsUIClass</name>
    <message>
        <source>Under Settings Panel</source>
        <translation>Sob o painel de definições</translation>
    </message>
    <message>
        <source>Under Image Window</source>
        <translation>Sob a janela da imagem</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>Select Pack Folder</source>
        <translation>Selecionar pasta de pacotes</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Interface Scale</source>
        <translation>Escala da interface</translation>
    </message>
    <message>
        <source>Interface Theme</source>
        <translation>Tema da interface</translation>
    </message>
    <message>
        <source>Autorun after each changing</source>
        <translation>Executar automaticamente após cada alteração</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Ficheiros recentes</translation>
    </message>
    <message>
        <source>Lock the Control Panel</source>
        <translation>Bloquear o painel de controlo</translation>
    </message>
    <message>
        <source>Zoom fit after frame select</source>
        <translation>Ajustar zoom após escolher moldura</translation>
    </message>
    <message>
        <source>Set Frame Packs Folder</source>
        <translation>Pasta dos pacotes de molduras</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Procurar...</translation>
    </message>
    <message>
        <source>Hints</source>
        <translation>Sugestões</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinição</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Categories</name>
    <message>
        <source>Frames</source>
        <translation>Molduras</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Efeitos</translation>
    </message>
    <message>
        <source>HINT Frames</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Molduras&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Efeitos que põem uma moldura ou margens à volta da imagem.</translation>
    </message>
    <message>
        <source>HINT Effects</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Efeitos&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Efeitos que mudam os tons, as cores ou a textura da imagem.</translation>
    </message>
</context>
<context>
    <name>BatchProgressUIClass</name>
    <message>
        <source>Batch processing</source>
        <translation>Processamento em lote</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>A preparar...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Process will be canceled, you are assured ?</source>
        <translation>O processamento vai ser cancelado. Tem a certeza?</translation>
    </message>
    <message>
        <source>Process is canceled, wait for end...</source>
        <translation>O processamento está a ser cancelado, aguarde o fim...</translation>
    </message>
</context>
<context>
    <name>PresetsUIClass</name>
    <message>
        <source>User presets</source>
        <translation>Predefinições do utilizador</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Estilo:</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Eliminar tudo antes de importar</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>Se o nome já existir:</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>Mudar o nome e adicionar</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Substituir</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
</context>
<context>
    <name>CommonText</name>
    <message>
        <source>Load image from file</source>
        <translation>Carregar imagem de ficheiro</translation>
    </message>
    <message>
        <source>Save result image into file</source>
        <translation>Guardar o resultado num ficheiro</translation>
    </message>
    <message>
        <source>Print result image on printer</source>
        <translation>Imprimir o resultado</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>About the program</source>
        <translation>Acerca do programa</translation>
    </message>
    <message>
        <source>Apply the result to the image</source>
        <translation>Aplicar o resultado à imagem</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Executar</translation>
    </message>
    <message>
        <source>Cancel the result</source>
        <translation>Cancelar o resultado</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Anular</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Refazer</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Processamento em lote</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partilhar</translation>
    </message>
    <message>
        <source>LoadImage_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Abrir&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Abre uma imagem de um ficheiro.</translation>
    </message>
    <message>
        <source>SaveImage_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Guardar&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Guarda o resultado num ficheiro.</translation>
    </message>
    <message>
        <source>Print_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Imprimir&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Imprime o resultado ou, quando não há impressora, escreve-o como PDF.</translation>
    </message>
    <message>
        <source>Help_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Ajuda&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Abre as páginas de ajuda.</translation>
    </message>
    <message>
        <source>Info_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Acerca de&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Mostra a versão do programa e os dados do fabricante.</translation>
    </message>
    <message>
        <source>Apply_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Aplicar&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Torna o resultado a nova imagem de origem.</translation>
    </message>
    <message>
        <source>BTN_OPTION_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Preferências&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Abre as preferências: idioma, estilo, pastas e mais.</translation>
    </message>
    <message>
        <source>Run_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Executar&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Executa o efeito com os parâmetros atuais.</translation>
    </message>
    <message>
        <source>Cancel_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cancelar&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Descarta o resultado e volta a mostrar a imagem de origem.</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Anular&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Anula o último traço da caneta da máscara do Glitch.</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Refazer&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Volta a desenhar o último traço anulado da caneta da máscara do Glitch.</translation>
    </message>
    <message>
        <source>BTN_BATCH_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Processamento em lote&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Aplica uma predefinição a todas as imagens de uma pasta.</translation>
    </message>
    <message>
        <source>BTN_SHARE_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Partilhar&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Partilha o resultado.</translation>
    </message>
    <message>
        <source>CommonText</source>
        <translation>CommonText</translation>
    </message>
</context>
<context>
    <name>DownloadStatus</name>
    <message>
        <source>only https addresses are accepted</source>
        <translation>só são aceites endereços https</translation>
    </message>
    <message>
        <source>redirection to a non-https address</source>
        <translation>redirecionamento para um endereço que não é https</translation>
    </message>
    <message>
        <source>invalid Content-Length</source>
        <translation>Content-Length inválido</translation>
    </message>
    <message>
        <source>unexpected size %1</source>
        <translation>tamanho inesperado %1</translation>
    </message>
    <message>
        <source>more data than expected</source>
        <translation>mais dados do que o esperado</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>não é possível escrever %1</translation>
    </message>
    <message>
        <source>no data from the server</source>
        <translation>sem dados do servidor</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>cancelado</translation>
    </message>
    <message>
        <source>redirection not followed</source>
        <translation>redirecionamento não seguido</translation>
    </message>
    <message>
        <source>no temporary file</source>
        <translation>sem ficheiro temporário</translation>
    </message>
    <message>
        <source>size %1 instead of %2</source>
        <translation>tamanho %1 em vez de %2</translation>
    </message>
    <message>
        <source>checksum mismatch</source>
        <translation>a soma de verificação não coincide</translation>
    </message>
    <message>
        <source>the temporary file %1 was replaced</source>
        <translation>o ficheiro temporário %1 foi substituído</translation>
    </message>
    <message>
        <source>cannot rename into %1</source>
        <translation>não é possível mudar o nome para %1</translation>
    </message>
    <message>
        <source>the transfer took longer than %1 s</source>
        <translation>a transferência demorou mais de %1 s</translation>
    </message>
    <message>
        <source>the server sends too slowly (%1 bytes in %2 s, at least %3 needed)</source>
        <translation>o servidor envia demasiado devagar (%1 bytes em %2 s, são precisos pelo menos %3)</translation>
    </message>
</context>
<context>
    <name>CreatePack</name>
    <message>
        <source>Create New Pack</source>
        <translation>Criar um pacote novo</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Procurar</translation>
    </message>
    <message>
        <source>Description of New Pack</source>
        <translation>Descrição do pacote novo</translation>
    </message>
    <message>
        <source>Filename of New Pack</source>
        <translation>Nome do ficheiro do pacote novo</translation>
    </message>
    <message>
        <source>Folder with .png images</source>
        <translation>Pasta com imagens .png</translation>
    </message>
    <message>
        <source>Select directory with .png images</source>
        <translation>Escolha a pasta com imagens .png</translation>
    </message>
    <message>
        <source>This file name is busy (reserved or exists)</source>
        <translation>Este nome de ficheiro está ocupado (reservado ou existente)</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>No *.png files found at </source>
        <translation>Nenhum ficheiro *.png encontrado em </translation>
    </message>
    <message>
        <source>Processing *.png files ...</source>
        <translation>A processar ficheiros *.png ...</translation>
    </message>
</context>
<context>
    <name>PresetsViewUI</name>
    <message>
        <source>Remove from Favorites</source>
        <translation>Remover dos favoritos</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Adicionar aos favoritos</translation>
    </message>
</context>
<context>
    <name>f26_LikedTab</name>
    <message>
        <source>Apply current frame</source>
        <translation>Aplicar a moldura atual</translation>
    </message>
</context>
<context>
    <name>FileFormat</name>
    <message>
        <source>%1 (folder %2, where %3 is saved through a new file)</source>
        <translation>%1 (pasta %2, onde %3 é guardado através de um ficheiro novo)</translation>
    </message>
    <message>
        <source>Write error!</source>
        <translation>Erro de escrita!</translation>
    </message>
    <message>
        <source>Read error!</source>
        <translation>Erro de leitura!</translation>
    </message>
    <message>
        <source>Bad File Format</source>
        <translation>Formato de ficheiro inválido</translation>
    </message>
    <message>
        <source>Can not open file</source>
        <translation>Não é possível abrir o ficheiro</translation>
    </message>
    <message>
        <source>File is sequential!</source>
        <translation>O ficheiro é sequencial!</translation>
    </message>
    <message>
        <source>Canceled by user</source>
        <translation>Cancelado pelo utilizador</translation>
    </message>
    <message>
        <source>Unknown exception</source>
        <translation>Exceção desconhecida</translation>
    </message>
    <message>
        <source>Not enough memory!</source>
        <translation>Memória insuficiente!</translation>
    </message>
    <message>
        <source>The image's colours can not be converted for this format</source>
        <translation>As cores da imagem não podem ser convertidas para este formato</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Seek error!</source>
        <translation>Erro de posicionamento!</translation>
    </message>
    <message>
        <source>Bad TIFF tag!</source>
        <translation>Etiqueta TIFF inválida!</translation>
    </message>
    <message>
        <source>The metadata value %1 holds more than 65535 values</source>
        <translation>O valor de metadados %1 contém mais de 65535 valores</translation>
    </message>
    <message>
        <source>Damaged file: the document names no readable picture</source>
        <translation>Ficheiro danificado: o documento não indica nenhuma imagem legível</translation>
    </message>
    <message>
        <source>Damaged file: the picture &quot;%1&quot; can not be read</source>
        <translation>Ficheiro danificado: não é possível ler a imagem «%1»</translation>
    </message>
    <message>
        <source>Damaged file: the picture can not be read</source>
        <translation>Ficheiro danificado: não é possível ler a imagem</translation>
    </message>
    <message>
        <source>[PDF] documents are written here, not read</source>
        <translation>[PDF] os documentos são escritos aqui, não lidos</translation>
    </message>
    <message>
        <source>image too large: %1 x %2</source>
        <translation>imagem demasiado grande: %1 x %2</translation>
    </message>
    <message>
        <source>Image data ends early!</source>
        <translation>Os dados da imagem terminam antes do tempo!</translation>
    </message>
    <message>
        <source>Damaged file!</source>
        <translation>Ficheiro danificado!</translation>
    </message>
    <message>
        <source>Unsupported color space!</source>
        <translation>Espaço de cor não suportado!</translation>
    </message>
    <message>
        <source>Unsupported bit depth!</source>
        <translation>Profundidade de bits não suportada!</translation>
    </message>
    <message>
        <source>Can not create PsdFileStruct!</source>
        <translation>Não é possível criar PsdFileStruct!</translation>
    </message>
    <message>
        <source>invalid size %1 x %2</source>
        <translation>tamanho inválido %1 x %2</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a Bayer pattern</source>
        <translation>[RAW desmosaico] o filtro de cor não é um padrão Bayer</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a diagonal lattice</source>
        <translation>[RAW desmosaico] o filtro de cor não é uma grelha diagonal</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a green, cyan, magenta and yellow cell</source>
        <translation>[RAW desmosaico] o filtro de cor não é uma célula verde, ciano, magenta e amarela</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter pattern is incomplete</source>
        <translation>[RAW desmosaico] o padrão do filtro de cor está incompleto</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter holds an unknown colour</source>
        <translation>[RAW desmosaico] o filtro de cor contém uma cor desconhecida</translation>
    </message>
    <message>
        <source>a picture of %1 x %2 pixels needs %3 MiB of memory, more than the limit of %4 MiB</source>
        <translation>uma imagem de %1 x %2 píxeis precisa de %3 MiB de memória, mais do que o limite de %4 MiB</translation>
    </message>
    <message>
        <source>Layer 1</source>
        <translation>Camada 1</translation>
    </message>
    <message>
        <source>The element &quot;%1&quot; refers to itself</source>
        <translation>O elemento «%1» refere-se a si próprio</translation>
    </message>
    <message>
        <source>Unsupported encoding: %1</source>
        <translation>Codificação não suportada: %1</translation>
    </message>
    <message>
        <source>Unsupported compression: %1</source>
        <translation>Compressão não suportada: %1</translation>
    </message>
    <message>
        <source>Unsupported JPEG compression (only baseline and extended sequential Huffman coding is read)!</source>
        <translation>Compressão JPEG não suportada (só é lida a codificação Huffman base e sequencial estendida)!</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>[IPTC] dataset %1 has an extended length field of %2 bytes</source>
        <translation>[IPTC] o conjunto de dados %1 tem um campo de comprimento estendido de %2 bytes</translation>
    </message>
    <message>
        <source>[IPTC] dataset %1 is cut short inside its extended length field</source>
        <translation>[IPTC] o conjunto de dados %1 termina dentro do seu campo de comprimento estendido</translation>
    </message>
    <message>
        <source>[IPTC] more than %1 datasets</source>
        <translation>[IPTC] mais de %1 conjuntos de dados</translation>
    </message>
    <message>
        <source>[IPTC] version dataset %1 holds %2 bytes, two are needed</source>
        <translation>[IPTC] o conjunto de versão %1 contém %2 bytes, são precisos dois</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The data is empty, not a picture (%1)</source>
        <translation>Os dados estão vazios, não são uma imagem (%1)</translation>
    </message>
    <message>
        <source>The data is not a picture of a type the program reads (%1)</source>
        <translation>Os dados não são uma imagem de um tipo que o programa leia (%1)</translation>
    </message>
    <message>
        <source>%1 is an empty file, not a picture (%2)</source>
        <translation>%1 é um ficheiro vazio, não uma imagem (%2)</translation>
    </message>
    <message>
        <source>%1 is not a picture of a type the program reads (%2)</source>
        <translation>%1 não é uma imagem de um tipo que o programa leia (%2)</translation>
    </message>
    <message>
        <source>%1 is not a picture: it is %2</source>
        <translation>%1 não é uma imagem: é %2</translation>
    </message>
    <message>
        <source>red</source>
        <translation>vermelha</translation>
    </message>
    <message>
        <source>green</source>
        <translation>verde</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>azul</translation>
    </message>
    <message>
        <source>exponent</source>
        <translation>expoente</translation>
    </message>
    <message>
        <source>Adjustment layers saved as empty layers, without their settings: %1</source>
        <translation>Camadas de ajuste guardadas como camadas vazias, sem as suas definições: %1</translation>
    </message>
    <message>
        <source>Layers saved as pixels only: %1</source>
        <translation>Camadas guardadas apenas como píxeis: %1</translation>
    </message>
    <message>
        <source>Layer effects the file holds once per layer, saved without the later ones of their kind: %1</source>
        <translation>Efeitos de camada que o ficheiro guarda uma vez por camada, guardados sem os seguintes do mesmo tipo: %1</translation>
    </message>
    <message>
        <source> the ZIP data does not inflate (%1)</source>
        <translation> os dados ZIP não descomprimem (%1)</translation>
    </message>
    <message>
        <source>the descriptors nest deeper than %1 levels</source>
        <translation>os descritores estão aninhados a mais de %1 níveis</translation>
    </message>
    <message>
        <source>the descriptor item '%1' has the unknown type '%2'</source>
        <translation>o item de descritor '%1' tem o tipo desconhecido '%2'</translation>
    </message>
    <message>
        <source>the reference '%1' has the unknown form '%2'</source>
        <translation>a referência '%1' tem a forma desconhecida '%2'</translation>
    </message>
    <message>
        <source>the file ends inside it</source>
        <translation>o ficheiro termina a meio</translation>
    </message>
    <message>
        <source>a block of %1 bytes</source>
        <translation>um bloco de %1 bytes</translation>
    </message>
    <message>
        <source>%1 at offset %2 runs past the end of the file (%3 bytes)</source>
        <translation>%1 no deslocamento %2 ultrapassa o fim do ficheiro (%3 bytes)</translation>
    </message>
    <message>
        <source>its data runs %1 bytes past its length</source>
        <translation>os dados ultrapassam o seu comprimento em %1 bytes</translation>
    </message>
    <message>
        <source>the colour mode data</source>
        <translation>os dados do modo de cor</translation>
    </message>
    <message>
        <source>the palette holds %1 of its 768 bytes</source>
        <translation>a paleta contém %1 dos seus 768 bytes</translation>
    </message>
    <message>
        <source>the composite of %1 x %2 pixels at offset %3 needs more bytes than the file holds after it (%4)</source>
        <translation>a imagem composta de %1 x %2 píxeis no deslocamento %3 precisa de mais bytes do que o ficheiro contém depois dela (%4)</translation>
    </message>
    <message>
        <source>the row length table</source>
        <translation>a tabela de comprimentos de linha</translation>
    </message>
    <message>
        <source>the file ends inside its name of %1 bytes</source>
        <translation>o ficheiro termina a meio do nome de %1 bytes</translation>
    </message>
    <message>
        <source>the image resources</source>
        <translation>os recursos da imagem</translation>
    </message>
    <message>
        <source>its length %1 runs %2 bytes past the image resources</source>
        <translation>o comprimento %1 ultrapassa os recursos da imagem em %2 bytes</translation>
    </message>
    <message>
        <source>it holds %1 of its %2 bytes</source>
        <translation>contém %1 dos seus %2 bytes</translation>
    </message>
    <message>
        <source>the descriptor runs %1 bytes past the block</source>
        <translation>o descritor ultrapassa o bloco em %1 bytes</translation>
    </message>
    <message>
        <source>its channel count %1 runs past the layer info</source>
        <translation>o número de canais %1 ultrapassa a informação de camadas</translation>
    </message>
    <message>
        <source>its layer mask data length %1 runs past its extra data</source>
        <translation>o comprimento %1 dos dados da máscara de camada ultrapassa os dados extra</translation>
    </message>
    <message>
        <source>its blending ranges length %1 runs past its extra data</source>
        <translation>o comprimento %1 dos intervalos de mistura ultrapassa os dados extra</translation>
    </message>
    <message>
        <source>its name of %1 bytes runs past its extra data</source>
        <translation>o nome de %1 bytes ultrapassa os dados extra</translation>
    </message>
    <message>
        <source>%1 layer records need at least %2 bytes, the layer info holds %3</source>
        <translation>%1 registos de camada precisam de pelo menos %2 bytes, a informação de camadas contém %3</translation>
    </message>
    <message>
        <source>its extra data length %1 runs %2 bytes past the layer info</source>
        <translation>o comprimento %1 dos dados extra ultrapassa a informação de camadas em %2 bytes</translation>
    </message>
    <message>
        <source>its data of %1 bytes at offset %2 runs %3 bytes past the layer info</source>
        <translation>os dados de %1 bytes no deslocamento %2 ultrapassam a informação de camadas em %3 bytes</translation>
    </message>
    <message>
        <source>the layer and mask section</source>
        <translation>a secção de camadas e máscaras</translation>
    </message>
    <message>
        <source>the layer info length %1 runs %2 bytes past the section</source>
        <translation>o comprimento %1 da informação de camadas ultrapassa a secção em %2 bytes</translation>
    </message>
    <message>
        <source>the global layer mask length %1 runs past the section</source>
        <translation>o comprimento %1 da máscara de camada global ultrapassa a secção</translation>
    </message>
    <message>
        <source>its length %1 runs past the layer and mask section</source>
        <translation>o comprimento %1 ultrapassa a secção de camadas e máscaras</translation>
    </message>
    <message>
        <source>the folder record %1 '%2' closes no group: no divider record opened one below it</source>
        <translation>o registo de pasta %1 '%2' não fecha nenhum grupo: nenhum registo divisor abriu um abaixo dele</translation>
    </message>
    <message>
        <source>the path records</source>
        <translation>os registos de traçados</translation>
    </message>
    <message>
        <source>the path records hold %1 of their %2 bytes</source>
        <translation>os registos de traçados contêm %1 dos seus %2 bytes</translation>
    </message>
    <message>
        <source>the file ends inside the path records</source>
        <translation>o ficheiro termina a meio dos registos de traçados</translation>
    </message>
    <message>
        <source>Outer Glow</source>
        <translation>Brilho exterior</translation>
    </message>
    <message>
        <source>Inner Glow</source>
        <translation>Brilho interior</translation>
    </message>
    <message>
        <source>Satin</source>
        <translation>Cetim</translation>
    </message>
    <message>
        <source>Bevel</source>
        <translation>Bisel</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>Relevo</translation>
    </message>
    <message>
        <source>Scarf</source>
        <translation>Chanfro</translation>
    </message>
    <message>
        <source>a frame of %1 x %2 pixels, a side longer than the limit of %3 pixels</source>
        <translation>uma imagem de %1 x %2 píxeis, com um lado maior do que o limite de %3 píxeis</translation>
    </message>
    <message>
        <source>a frame of %1 x %2 pixels, more than the limit of %3 pixels</source>
        <translation>uma imagem de %1 x %2 píxeis, mais do que o limite de %3 píxeis</translation>
    </message>
    <message>
        <source>its data is damaged</source>
        <translation>os dados estão danificados</translation>
    </message>
    <message>
        <source>The image has no size: its width or height is 0</source>
        <translation>A imagem não tem tamanho: a largura ou a altura é 0</translation>
    </message>
    <message>
        <source>the outermost element is not displayed</source>
        <translation>o elemento mais exterior não é mostrado</translation>
    </message>
    <message>
        <source>its width, height and view box give the picture no scale</source>
        <translation>a largura, a altura e a caixa de visualização não dão escala à imagem</translation>
    </message>
    <message>
        <source>the picture's address cannot be read</source>
        <translation>não é possível ler o endereço da imagem</translation>
    </message>
    <message>
        <source>Elements are nested too deeply</source>
        <translation>Os elementos estão aninhados a demasiada profundidade</translation>
    </message>
    <message>
        <source>The file makes too many elements</source>
        <translation>O ficheiro gera demasiados elementos</translation>
    </message>
    <message>
        <source>The file makes too many layers</source>
        <translation>O ficheiro gera demasiadas camadas</translation>
    </message>
    <message>
        <source>The file's elements need more memory than the limit of %1 MiB for a file of %2 KiB</source>
        <translation>Os elementos do ficheiro precisam de mais memória do que o limite de %1 MiB para um ficheiro de %2 KiB</translation>
    </message>
    <message>
        <source>The file holds more elements than its size allows (%1 for a file of %2 KiB)</source>
        <translation>O ficheiro contém mais elementos do que o seu tamanho permite (%1 para um ficheiro de %2 KiB)</translation>
    </message>
    <message>
        <source>[line %1]</source>
        <translation>[linha %1]</translation>
    </message>
    <message>
        <source>[line %1, &lt;%2&gt;]</source>
        <translation>[linha %1, &lt;%2&gt;]</translation>
    </message>
    <message>
        <source>The picture of %1 x %2 pixels needs more than the %3 MB of embedded data that SVG readers take; save the SVG as a file to write the picture beside it</source>
        <translation>A imagem de %1 x %2 píxeis precisa de mais do que os %3 MB de dados incorporados que os leitores de SVG aceitam; guarde o SVG como ficheiro para escrever a imagem ao lado dele</translation>
    </message>
    <message>
        <source>Cannot create the picture file %1: %2</source>
        <translation>Não é possível criar o ficheiro de imagem %1: %2</translation>
    </message>
    <message>
        <source>No free name for a picture file beside %1 in %2</source>
        <translation>Não há nenhum nome livre para um ficheiro de imagem ao lado de %1 em %2</translation>
    </message>
    <message>
        <source>Not kept by the SVG file: %1</source>
        <translation>Não mantido pelo ficheiro SVG: %1</translation>
    </message>
    <message>
        <source>Pictures too large to embed in the SVG file are written beside it as PNG files, which must stay in its folder: %1</source>
        <translation>As imagens demasiado grandes para incorporar no ficheiro SVG são escritas ao lado dele como ficheiros PNG, que têm de ficar na mesma pasta: %1</translation>
    </message>
    <message>
        <source>the path data does not start with a move</source>
        <translation>os dados do traçado não começam com um movimento</translation>
    </message>
    <message>
        <source>The text has more than %1 characters</source>
        <translation>O texto tem mais de %1 caracteres</translation>
    </message>
    <message>
        <source>the file ends inside %1</source>
        <translation>o ficheiro termina a meio de: %1</translation>
    </message>
    <message>
        <source>a value is no text</source>
        <translation>um valor não é texto</translation>
    </message>
    <message>
        <source>a processing instruction</source>
        <translation>uma instrução de processamento</translation>
    </message>
    <message>
        <source>the XML declaration</source>
        <translation>a declaração XML</translation>
    </message>
    <message>
        <source>a CDATA section</source>
        <translation>uma secção CDATA</translation>
    </message>
    <message>
        <source>a comment</source>
        <translation>um comentário</translation>
    </message>
    <message>
        <source>the document type declaration</source>
        <translation>a declaração do tipo de documento</translation>
    </message>
    <message>
        <source>a start tag</source>
        <translation>uma etiqueta de abertura</translation>
    </message>
    <message>
        <source>The gradient has more than %1 stops</source>
        <translation>O gradiente tem mais de %1 paragens</translation>
    </message>
    <message>
        <source>the element, before its end tag</source>
        <translation>o elemento, antes da etiqueta de fecho</translation>
    </message>
    <message>
        <source>a picture of %1 x %2 pixels is larger than %3 x %4 or %5 megapixels, the limit of a picture carried in other data</source>
        <translation>uma imagem de %1 x %2 píxeis é maior do que %3 x %4 ou %5 megapíxeis, o limite de uma imagem contida noutros dados</translation>
    </message>
    <message>
        <source>[Pixel data] palette index %1 beyond the %2 palette entries</source>
        <translation>[Pixel data] índice de paleta %1 para além das %2 entradas da paleta</translation>
    </message>
    <message>
        <source>the file ends inside its 14 bytes</source>
        <translation>o ficheiro termina a meio dos seus 14 bytes</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>o ficheiro está vazio</translation>
    </message>
    <message>
        <source>the file ends inside the header size field</source>
        <translation>o ficheiro termina a meio do campo do tamanho do cabeçalho</translation>
    </message>
    <message>
        <source>the file ends before it</source>
        <translation>o ficheiro termina antes</translation>
    </message>
    <message>
        <source>unsupported header size %1</source>
        <translation>tamanho de cabeçalho %1 não suportado</translation>
    </message>
    <message>
        <source>the file ends inside the header of %1 bytes</source>
        <translation>o ficheiro termina a meio do cabeçalho de %1 bytes</translation>
    </message>
    <message>
        <source>invalid width %1</source>
        <translation>largura inválida %1</translation>
    </message>
    <message>
        <source>invalid height %1</source>
        <translation>altura inválida %1</translation>
    </message>
    <message>
        <source>image of %1 x %2 pixels is too large</source>
        <translation>a imagem de %1 x %2 píxeis é demasiado grande</translation>
    </message>
    <message>
        <source>the file ends inside the %1 masks</source>
        <translation>o ficheiro termina a meio das %1 máscaras</translation>
    </message>
    <message>
        <source>the file ends before them</source>
        <translation>o ficheiro termina antes</translation>
    </message>
    <message>
        <source>%1 palette entries</source>
        <translation>%1 entradas de paleta</translation>
    </message>
    <message>
        <source>it would start at %1, past the end of the file</source>
        <translation>começaria em %1, para além do fim do ficheiro</translation>
    </message>
    <message>
        <source>the file ends after %1 of its %2 entries</source>
        <translation>o ficheiro termina após %1 das suas %2 entradas</translation>
    </message>
    <message>
        <source>unsupported compression %1</source>
        <translation>compressão %1 não suportada</translation>
    </message>
    <message>
        <source>bit fields need 16 or 32 bits per pixel, not %1</source>
        <translation>os campos de bits precisam de 16 ou 32 bits por píxel, não %1</translation>
    </message>
    <message>
        <source>RLE8 needs 8 bits per pixel, not %1</source>
        <translation>RLE8 precisa de 8 bits por píxel, não %1</translation>
    </message>
    <message>
        <source>RLE4 needs 4 bits per pixel, not %1</source>
        <translation>RLE4 precisa de 4 bits por píxel, não %1</translation>
    </message>
    <message>
        <source>a compressed bitmap cannot be stored top-down</source>
        <translation>um mapa de bits comprimido não pode ser guardado de cima para baixo</translation>
    </message>
    <message>
        <source>missing palette</source>
        <translation>paleta em falta</translation>
    </message>
    <message>
        <source>rows of %1 pixels are too long</source>
        <translation>as linhas de %1 píxeis são demasiado longas</translation>
    </message>
    <message>
        <source>pixel data offset %1 beyond the end of the file</source>
        <translation>deslocamento dos dados de píxeis %1 para além do fim do ficheiro</translation>
    </message>
    <message>
        <source>the file ends inside stored row %1 of %2</source>
        <translation>o ficheiro termina a meio da linha guardada %1 de %2</translation>
    </message>
    <message>
        <source>stored row %1 of %2 is cut short: %3 of its %4 bytes</source>
        <translation>a linha guardada %1 de %2 está truncada: %3 dos seus %4 bytes</translation>
    </message>
    <message>
        <source>[HDR resolution] the resolution line is not recognised</source>
        <translation>[HDR resolution] a linha de resolução não é reconhecida</translation>
    </message>
    <message>
        <source>Unsupported image size!</source>
        <translation>Tamanho de imagem não suportado!</translation>
    </message>
    <message>
        <source>scan line %1 of %2</source>
        <translation>linha de varrimento %1 de %2</translation>
    </message>
    <message>
        <source>the file ends inside %1; the data is neither flat nor in the 2, 2 run-length layout</source>
        <translation>o ficheiro termina a meio de: %1; os dados não são planos nem estão no formato de sequências 2, 2</translation>
    </message>
    <message>
        <source>FileFormat</source>
        <translation>FileFormat</translation>
    </message>
    <message>
        <source>%1: a packet of length 0 in the %2 component at pixel %3</source>
        <translation>%1: um pacote de comprimento 0 na componente %2 no píxel %3</translation>
    </message>
    <message>
        <source>%1: a run of %2 at pixel %3 of the %4 component passes the line's %5 pixels</source>
        <translation>%1: uma sequência de %2 no píxel %3 da componente %4 ultrapassa os %5 píxeis da linha</translation>
    </message>
    <message>
        <source>%1: %2 literal bytes at pixel %3 of the %4 component pass the line's %5 pixels</source>
        <translation>%1: %2 bytes literais no píxel %3 da componente %4 ultrapassam os %5 píxeis da linha</translation>
    </message>
    <message>
        <source>the file ends inside %1 (%2 component)</source>
        <translation>o ficheiro termina a meio de: %1 (componente %2)</translation>
    </message>
    <message>
        <source>a header line is longer than %1 bytes</source>
        <translation>uma linha do cabeçalho tem mais de %1 bytes</translation>
    </message>
    <message>
        <source>the header is longer than %1 bytes</source>
        <translation>o cabeçalho tem mais de %1 bytes</translation>
    </message>
    <message>
        <source>the file ends inside the magic line</source>
        <translation>o ficheiro termina a meio da linha de assinatura</translation>
    </message>
    <message>
        <source>the file ends before the blank line that ends the header</source>
        <translation>o ficheiro termina antes da linha em branco que fecha o cabeçalho</translation>
    </message>
    <message>
        <source>the file ends inside the resolution line</source>
        <translation>o ficheiro termina a meio da linha de resolução</translation>
    </message>
    <message>
        <source>empty picture of %1 x %2 pixels</source>
        <translation>imagem vazia de %1 x %2 píxeis</translation>
    </message>
    <message>
        <source>picture of %1 x %2 pixels is too large</source>
        <translation>a imagem de %1 x %2 píxeis é demasiado grande</translation>
    </message>
    <message>
        <source>the file holds %1 bytes of pixel data, %2 x %3 pixels need at least %4</source>
        <translation>o ficheiro contém %1 bytes de dados de píxeis, %2 x %3 píxeis precisam de pelo menos %4</translation>
    </message>
    <message>
        <source>[Frame header] image of %1 x %2 pixels needs more memory than %3 bytes of data can describe</source>
        <translation>[Frame header] a imagem de %1 x %2 píxeis precisa de mais memória do que %3 bytes de dados podem descrever</translation>
    </message>
    <message>
        <source>Can not create JpegFileStruct!</source>
        <translation>Não é possível criar JpegFileStruct!</translation>
    </message>
    <message>
        <source>Out of memory!</source>
        <translation>Memória esgotada!</translation>
    </message>
    <message>
        <source>[Frame header] image of %1 x %2 pixels exceeds the reader's limit</source>
        <translation>[Frame header] a imagem de %1 x %2 píxeis excede o limite do leitor</translation>
    </message>
    <message>
        <source>The colour profile is too large for a JPEG file!</source>
        <translation>O perfil de cor é demasiado grande para um ficheiro JPEG!</translation>
    </message>
    <message>
        <source>the file holds no document block</source>
        <translation>o ficheiro não contém nenhum bloco de documento</translation>
    </message>
    <message>
        <source>The layer &quot;%1&quot; cannot be stored in this format yet.</source>
        <translation>A camada &quot;%1&quot; ainda não pode ser guardada neste formato.</translation>
    </message>
    <message>
        <source>the file holds no composite image</source>
        <translation>o ficheiro não contém nenhuma imagem composta</translation>
    </message>
    <message>
        <source>Read beyond of file!</source>
        <translation>Leitura para além do fim do ficheiro!</translation>
    </message>
    <message>
        <source>Invalid block size!</source>
        <translation>Tamanho de bloco inválido!</translation>
    </message>
    <message>
        <source>CRC error!</source>
        <translation>Erro de CRC!</translation>
    </message>
    <message>
        <source>The PDF file would be larger than 2 GiB</source>
        <translation>O ficheiro PDF ficaria maior do que 2 GiB</translation>
    </message>
    <message>
        <source>PDF dictionaries nested too deeply</source>
        <translation>Dicionários PDF aninhados a demasiada profundidade</translation>
    </message>
    <message>
        <source>Chunk at %1</source>
        <translation>Bloco em %1</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Assinatura</translation>
    </message>
    <message>
        <source>the file ends inside its 8 bytes</source>
        <translation>o ficheiro termina a meio dos seus 8 bytes</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's length and type</source>
        <translation>o ficheiro termina a meio do comprimento e do tipo do bloco</translation>
    </message>
    <message>
        <source>the %1 chunk of %2 bytes runs past the end of the file before any IHDR chunk</source>
        <translation>o bloco %1 de %2 bytes ultrapassa o fim do ficheiro antes de qualquer bloco IHDR</translation>
    </message>
    <message>
        <source>the chunk at %1 lies past the end of the file</source>
        <translation>o bloco em %1 fica para além do fim do ficheiro</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's %1 bytes of data</source>
        <translation>o ficheiro termina a meio dos %1 bytes de dados do bloco</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's CRC</source>
        <translation>o ficheiro termina a meio do CRC do bloco</translation>
    </message>
    <message>
        <source>the file has no IHDR chunk</source>
        <translation>o ficheiro não tem nenhum bloco IHDR</translation>
    </message>
    <message>
        <source>the chunk holds %1 bytes, not 13</source>
        <translation>o bloco contém %1 bytes, não 13</translation>
    </message>
    <message>
        <source>the stored CRC does not match the chunk</source>
        <translation>o CRC guardado não corresponde ao bloco</translation>
    </message>
    <message>
        <source>the file ends inside the %1 palette entries</source>
        <translation>o ficheiro termina a meio das %1 entradas da paleta</translation>
    </message>
    <message>
        <source>IDAT %1 of %2</source>
        <translation>IDAT %1 de %2</translation>
    </message>
    <message>
        <source>the profile name has no end or no compression method follows it</source>
        <translation>o nome do perfil não tem fim ou não é seguido de um método de compressão</translation>
    </message>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>more than %1 directories</source>
        <translation>mais de %1 diretórios</translation>
    </message>
    <message>
        <source>directories nested deeper than %1 levels</source>
        <translation>diretórios aninhados a mais de %1 níveis</translation>
    </message>
    <message>
        <source>the directory at %1 lies outside the file of %2 bytes</source>
        <translation>o diretório em %1 fica fora do ficheiro de %2 bytes</translation>
    </message>
    <message>
        <source>the directory at %1 is reached twice</source>
        <translation>o diretório em %1 é alcançado duas vezes</translation>
    </message>
    <message>
        <source>%1 entries, more than %2</source>
        <translation>%1 entradas, mais do que %2</translation>
    </message>
    <message>
        <source>%1 entries run past the end of the file</source>
        <translation>%1 entradas ultrapassam o fim do ficheiro</translation>
    </message>
    <message>
        <source>entry %1 (tag %2) holds %3 bytes at %4, past the end of the file</source>
        <translation>a entrada %1 (etiqueta %2) contém %3 bytes em %4, para além do fim do ficheiro</translation>
    </message>
    <message>
        <source>the colour filter repeat pattern is not two short values</source>
        <translation>o padrão de repetição do filtro de cor não são dois valores curtos</translation>
    </message>
    <message>
        <source>a colour filter pattern of %1 values without its repeat pattern</source>
        <translation>um padrão de filtro de cor de %1 valores sem o seu padrão de repetição</translation>
    </message>
    <message>
        <source>the colour filter pattern holds %1 values for a %2 x %3 repeat pattern</source>
        <translation>o padrão do filtro de cor contém %1 valores para um padrão de repetição de %2 x %3</translation>
    </message>
    <message>
        <source>a %1 x %2 colour filter repeat pattern</source>
        <translation>um padrão de repetição do filtro de cor de %1 x %2</translation>
    </message>
    <message>
        <source>Missing 'svg' section!</source>
        <translation>Falta a secção 'svg'!</translation>
    </message>
    <message>
        <source>an element</source>
        <translation>um elemento</translation>
    </message>
    <message>
        <source>[Colour map] pixel value %1 outside the colour map (entries %2 to %3)</source>
        <translation>[Colour map] valor de píxel %1 fora do mapa de cores (entradas %2 a %3)</translation>
    </message>
    <message>
        <source>file shorter than a header</source>
        <translation>ficheiro mais curto do que um cabeçalho</translation>
    </message>
    <message>
        <source>colour-map type %1</source>
        <translation>tipo de mapa de cores %1</translation>
    </message>
    <message>
        <source>image type %1</source>
        <translation>tipo de imagem %1</translation>
    </message>
    <message>
        <source>colour-map entries of %1 bits</source>
        <translation>entradas do mapa de cores de %1 bits</translation>
    </message>
    <message>
        <source>colour-mapped image without a colour map</source>
        <translation>imagem indexada sem mapa de cores</translation>
    </message>
    <message>
        <source>colour-map indices of %1 bits</source>
        <translation>índices do mapa de cores de %1 bits</translation>
    </message>
    <message>
        <source>true-colour pixels of %1 bits</source>
        <translation>píxeis de cor verdadeira de %1 bits</translation>
    </message>
    <message>
        <source>grey pixels of %1 bits</source>
        <translation>píxeis cinzentos de %1 bits</translation>
    </message>
    <message>
        <source>empty image of %1 x %2 pixels</source>
        <translation>imagem vazia de %1 x %2 píxeis</translation>
    </message>
    <message>
        <source>image ID and colour map reach past the end of the file</source>
        <translation>a identificação da imagem e o mapa de cores ultrapassam o fim do ficheiro</translation>
    </message>
    <message>
        <source>the file ends after %1 of its %2 bytes</source>
        <translation>o ficheiro termina após %1 dos seus %2 bytes</translation>
    </message>
    <message>
        <source>the file ends inside the image ID of %1 bytes</source>
        <translation>o ficheiro termina a meio da identificação da imagem de %1 bytes</translation>
    </message>
    <message>
        <source>the file ends inside the colour map of %1 bytes</source>
        <translation>o ficheiro termina a meio do mapa de cores de %1 bytes</translation>
    </message>
    <message>
        <source>the file ends inside the run-length packets of stored row %1 of %2</source>
        <translation>o ficheiro termina a meio dos pacotes de sequências da linha guardada %1 de %2</translation>
    </message>
    <message>
        <source>Can not create TiffFileStruct!</source>
        <translation>Não é possível criar TiffFileStruct!</translation>
    </message>
    <message>
        <source>BigTIFF files are not supported!</source>
        <translation>Os ficheiros BigTIFF não são suportados!</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Cabeçalho</translation>
    </message>
    <message>
        <source>the file ends inside the header</source>
        <translation>o ficheiro termina a meio do cabeçalho</translation>
    </message>
    <message>
        <source>the first directory's offset %1 points into the header</source>
        <translation>o deslocamento %1 do primeiro diretório aponta para dentro do cabeçalho</translation>
    </message>
    <message>
        <source>the first directory's offset %1 lies past the end of the file (%2 bytes)</source>
        <translation>o deslocamento %1 do primeiro diretório fica para além do fim do ficheiro (%2 bytes)</translation>
    </message>
    <message>
        <source>the directory at %1 has no entries</source>
        <translation>o diretório em %1 não tem entradas</translation>
    </message>
    <message>
        <source>the directory at %1 with %2 entries runs past the end of the file</source>
        <translation>o diretório em %1 com %2 entradas ultrapassa o fim do ficheiro</translation>
    </message>
    <message>
        <source>the directory at %1 cannot be read</source>
        <translation>não é possível ler o diretório em %1</translation>
    </message>
    <message>
        <source>the directory is empty</source>
        <translation>o diretório está vazio</translation>
    </message>
    <message>
        <source>Image width is zero!</source>
        <translation>A largura da imagem é zero!</translation>
    </message>
    <message>
        <source>Image height is zero!</source>
        <translation>A altura da imagem é zero!</translation>
    </message>
    <message>
        <source>Invalid bit depth!</source>
        <translation>Profundidade de bits inválida!</translation>
    </message>
    <message>
        <source>the directory has no StripOffsets or TileOffsets</source>
        <translation>o diretório não tem StripOffsets nem TileOffsets</translation>
    </message>
    <message>
        <source>unusable YCbCrSubSampling</source>
        <translation>YCbCrSubSampling inutilizável</translation>
    </message>
    <message>
        <source>YCbCr samples of %1 bits</source>
        <translation>Amostras YCbCr de %1 bits</translation>
    </message>
    <message>
        <source>unsupported PhotometricInterpretation %1</source>
        <translation>PhotometricInterpretation %1 não suportado</translation>
    </message>
    <message>
        <source>2 samples a pixel and no PhotometricInterpretation or ExtraSamples</source>
        <translation>2 amostras por píxel e nenhum PhotometricInterpretation ou ExtraSamples</translation>
    </message>
    <message>
        <source>%1 samples a pixel and no PhotometricInterpretation</source>
        <translation>%1 amostras por píxel e nenhum PhotometricInterpretation</translation>
    </message>
    <message>
        <source>tile %1</source>
        <translation>mosaico %1</translation>
    </message>
    <message>
        <source>strip %1</source>
        <translation>faixa %1</translation>
    </message>
    <message>
        <source>%1: its compressed data does not decode</source>
        <translation>%1: os seus dados comprimidos não descodificam</translation>
    </message>
    <message>
        <source>%1 ends inside its compressed data</source>
        <translation>%1 termina a meio dos seus dados comprimidos</translation>
    </message>
    <message>
        <source>%1 starts past the file</source>
        <translation>%1 começa depois do fim do ficheiro</translation>
    </message>
    <message>
        <source>%1 ends before its rows</source>
        <translation>%1 termina antes das suas linhas</translation>
    </message>
    <message>
        <source>image size %1 x %2 exceeds the reader limits</source>
        <translation>o tamanho de imagem %1 x %2 excede os limites do leitor</translation>
    </message>
    <message>
        <source>palette images of %1-bit%2 samples are not supported</source>
        <translation>as imagens de paleta com amostras de %1 bits%2 não são suportadas</translation>
    </message>
    <message>
        <source> floating-point</source>
        <translation> de vírgula flutuante</translation>
    </message>
    <message>
        <source>palette image without a colour map</source>
        <translation>imagem de paleta sem mapa de cores</translation>
    </message>
    <message>
        <source>%1 colour map entries</source>
        <translation>%1 entradas no mapa de cores</translation>
    </message>
    <message>
        <source>%1 samples per pixel are too few for the colour model</source>
        <translation>%1 amostras por píxel são poucas para o modelo de cor</translation>
    </message>
    <message>
        <source>%1 samples per pixel</source>
        <translation>%1 amostras por píxel</translation>
    </message>
    <message>
        <source>invalid tile size %1 x %2</source>
        <translation>tamanho de mosaico inválido %1 x %2</translation>
    </message>
    <message>
        <source>a stored row of %1 pixels is too long</source>
        <translation>uma linha guardada de %1 píxeis é demasiado longa</translation>
    </message>
    <message>
        <source>tiles of %1 x %2 are too large</source>
        <translation>mosaicos de %1 x %2 são demasiado grandes</translation>
    </message>
    <message>
        <source>%1 offsets for %2 %3</source>
        <translation>%1 deslocamentos para %2 %3</translation>
    </message>
    <message>
        <source>tiles</source>
        <translation>mosaicos</translation>
    </message>
    <message>
        <source>strips</source>
        <translation>faixas</translation>
    </message>
    <message>
        <source>%1 runs past the file</source>
        <translation>%1 ultrapassa o fim do ficheiro</translation>
    </message>
    <message>
        <source>the file would exceed 4 GiB, the largest size TIFF offsets can address</source>
        <translation>o ficheiro excederia 4 GiB, o maior tamanho que os deslocamentos TIFF conseguem endereçar</translation>
    </message>
    <message>
        <source>Image types</source>
        <translation>Tipos de imagem</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos os ficheiros (*)</translation>
    </message>
    <message>
        <source>Select file to open</source>
        <translation>Selecione o ficheiro a abrir</translation>
    </message>
    <message>
        <source>Select one or more files to open</source>
        <translation>Selecione um ou mais ficheiros a abrir</translation>
    </message>
    <message>
        <source>The layers of the source are kept; the result is added on top of them as a new layer.</source>
        <translation>As camadas do original são mantidas; o resultado é acrescentado por cima delas como uma camada nova.</translation>
    </message>
    <message>
        <source>The layers of the source are merged: the result is saved as one flat picture.</source>
        <translation>As camadas do original são fundidas: o resultado é guardado como uma única imagem achatada.</translation>
    </message>
    <message>
        <source>Transparency</source>
        <comment>Attention</comment>
        <translation>Transparência</translation>
    </message>
    <message>
        <source>Profile</source>
        <comment>Attention</comment>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>EXIF/IPTC</source>
        <comment>Attention</comment>
        <translation>EXIF/IPTC</translation>
    </message>
    <message>
        <source>Layers</source>
        <comment>Attention</comment>
        <translation>Camadas</translation>
    </message>
    <message>
        <source>Not Raster Layers</source>
        <comment>Attention</comment>
        <translation>Camadas não rasterizadas</translation>
    </message>
    <message>
        <source>Smart Objects</source>
        <comment>Attention</comment>
        <translation>Objetos inteligentes</translation>
    </message>
    <message>
        <source>Paths</source>
        <comment>Attention</comment>
        <translation>Traçados</translation>
    </message>
    <message>
        <source>Selections</source>
        <comment>Attention</comment>
        <translation>Seleções</translation>
    </message>
    <message>
        <source>Color Space</source>
        <comment>Attention</comment>
        <translation>Espaço de cor</translation>
    </message>
    <message>
        <source>Bit Depth</source>
        <comment>Attention</comment>
        <translation>Profundidade de bits</translation>
    </message>
    <message>
        <source>Zorpa Info</source>
        <comment>Attention</comment>
        <translation>Informação Zorpa</translation>
    </message>
    <message>
        <source>Writing to a file with the extension '%1' will lose the: %2,
Change the format to '%3'</source>
        <comment>Attention</comment>
        <translation>Escrever num ficheiro com a extensão '%1' vai perder: %2.
Mudar o formato para '%3'</translation>
    </message>
    <message>
        <source>Lost data</source>
        <comment>Attention</comment>
        <translation>Dados perdidos</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>[RIFF] the chunks are damaged or cut short</source>
        <translation>[RIFF] os blocos estão danificados ou truncados</translation>
    </message>
    <message>
        <source>[ANMF] the file holds no frame to show</source>
        <translation>[ANMF] o ficheiro não contém nenhuma imagem a mostrar</translation>
    </message>
    <message>
        <source>[image data] the data ends inside the picture</source>
        <translation>[image data] os dados terminam a meio da imagem</translation>
    </message>
    <message>
        <source>[image data] the bitstream does not decode</source>
        <translation>[image data] o fluxo de bits não descodifica</translation>
    </message>
    <message>
        <source>[image data] the bitstream uses a feature libwebp does not decode</source>
        <translation>[image data] o fluxo de bits usa uma funcionalidade que a libwebp não descodifica</translation>
    </message>
    <message>
        <source>[image data] the bitstream does not decode (status %1)</source>
        <translation>[image data] o fluxo de bits não descodifica (estado %1)</translation>
    </message>
    <message>
        <source>[RIFF] the file cannot be read from its start</source>
        <translation>[RIFF] o ficheiro não pode ser lido desde o início</translation>
    </message>
    <message>
        <source>[RIFF] %1 of the file's %2 bytes could be read</source>
        <translation>[RIFF] foi possível ler %1 dos %2 bytes do ficheiro</translation>
    </message>
    <message>
        <source>[RIFF] the chunks or the header of the first frame do not read</source>
        <translation>[RIFF] não é possível ler os blocos ou o cabeçalho da primeira imagem</translation>
    </message>
    <message>
        <source>The image cannot be converted to RGB.</source>
        <translation>Não é possível converter a imagem para RGB.</translation>
    </message>
    <message>
        <source>The image is too large for WebP (at most 16383 pixels a side).</source>
        <translation>A imagem é demasiado grande para WebP (no máximo 16383 píxeis por lado).</translation>
    </message>
    <message>
        <source>WebP encoding failed (error %1).</source>
        <translation>A codificação WebP falhou (erro %1).</translation>
    </message>
    <message>
        <source>The text takes too many measurements to lay out</source>
        <translation>O texto precisa de demasiadas medições para ser disposto</translation>
    </message>
    <message>
        <source>the image data does not inflate (%1)</source>
        <translation>os dados da imagem não descomprimem (%1)</translation>
    </message>
    <message>
        <source>the directory at %1 lies past the end of the file (%2 bytes)</source>
        <translation>o diretório em %1 fica para além do fim do ficheiro (%2 bytes)</translation>
    </message>
    <message>
        <source>the directory at %1 with %2 entries runs past the end of the file (%3 bytes)</source>
        <translation>o diretório em %1 com %2 entradas ultrapassa o fim do ficheiro (%3 bytes)</translation>
    </message>
    <message>
        <source>the %1 values of tag %2%3 at offset %4 run past the end of the file (%5 bytes)</source>
        <translation>os %1 valores da etiqueta %2%3 no deslocamento %4 ultrapassam o fim do ficheiro (%5 bytes)</translation>
    </message>
    <message>
        <source>document path (not read back as a path)</source>
        <translation>traçado do documento (não é lido de volta como traçado)</translation>
    </message>
    <message>
        <source>its Deflate data does not inflate (%1)</source>
        <translation>os seus dados Deflate não descomprimem (%1)</translation>
    </message>
    <message>
        <source>IDAT chunks are not consecutive!</source>
        <translation>Os blocos IDAT não são consecutivos!</translation>
    </message>
    <message>
        <source>Missing 'IDAT' chunk!</source>
        <translation>Falta o bloco 'IDAT'!</translation>
    </message>
    <message>
        <source>Missing 'IEND' chunk!</source>
        <translation>Falta o bloco 'IEND'!</translation>
    </message>
    <message>
        <source>Invalid color type!</source>
        <translation>Tipo de cor inválido!</translation>
    </message>
    <message>
        <source>Unknown compression method!</source>
        <translation>Método de compressão desconhecido!</translation>
    </message>
    <message>
        <source>Unknown filter method!</source>
        <translation>Método de filtragem desconhecido!</translation>
    </message>
    <message>
        <source>Unknown interlace method!</source>
        <translation>Método de entrelaçamento desconhecido!</translation>
    </message>
    <message>
        <source>Invalid palette size!</source>
        <translation>Tamanho de paleta inválido!</translation>
    </message>
    <message>
        <source>Unknown profile compression method!</source>
        <translation>Método de compressão do perfil desconhecido!</translation>
    </message>
    <message>
        <source>the %1 values of tag %2 at offset %3 run past the end of the file (%4 bytes), and tag %5 after them is not read</source>
        <translation>os %1 valores da etiqueta %2 no deslocamento %3 ultrapassam o fim do ficheiro (%4 bytes), e a etiqueta %5 a seguir não é lida</translation>
    </message>
    <message>
        <source>the %1 values of tag %2 at offset %3 run past the end of the file (%4 bytes)</source>
        <translation>os %1 valores da etiqueta %2 no deslocamento %3 ultrapassam o fim do ficheiro (%4 bytes)</translation>
    </message>
    <message>
        <source>The file's texts need more memory than the limit of %1 MiB for a file of %2 KiB</source>
        <translation>Os textos do ficheiro precisam de mais memória do que o limite de %1 MiB para um ficheiro de %2 KiB</translation>
    </message>
    <message>
        <source>the value of tag %1 at offset %2 runs past the end of the file (%3 bytes)</source>
        <translation>o valor da etiqueta %1 na posição %2 ultrapassa o fim do ficheiro (%3 bytes)</translation>
    </message>
    <message>
        <source>, and tag %1 after it is not read</source>
        <translation>, e a etiqueta %1 a seguir não é lida</translation>
    </message>
    <message>
        <source>the file ends before the sensor data does</source>
        <translation>o ficheiro termina antes do fim dos dados do sensor</translation>
    </message>
    <message>
        <source>Work Path</source>
        <translation>Demarcador de trabalho</translation>
    </message>
    <message>
        <source>Layer and mask information</source>
        <translation>Informação de camadas e máscaras</translation>
    </message>
    <message>
        <source>Color mode data</source>
        <translation>Dados do modo de cor</translation>
    </message>
    <message>
        <source>Image resources</source>
        <translation>Recursos de imagem</translation>
    </message>
    <message>
        <source>Image resource</source>
        <translation>Recurso de imagem</translation>
    </message>
    <message>
        <source>Image data</source>
        <translation>Dados de imagem</translation>
    </message>
    <message>
        <source>Layer record</source>
        <translation>Registo de camada</translation>
    </message>
    <message>
        <source>Layer tree</source>
        <translation>Árvore de camadas</translation>
    </message>
    <message>
        <source>Global block</source>
        <translation>Bloco global</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Camada</translation>
    </message>
    <message>
        <source>block</source>
        <translation>bloco</translation>
    </message>
    <message>
        <source>channel</source>
        <translation>canal</translation>
    </message>
    <message>
        <source>the offset of the next directory at %1 runs past the end of the file (%2 bytes)</source>
        <translation>o deslocamento do diretório seguinte em %1 vai além do fim do ficheiro (%2 bytes)</translation>
    </message>
    <message>
        <source>The file makes more than %1 elements (copies that &quot;use&quot; makes included), the limit of one SVG file</source>
        <translation>O ficheiro gera mais de %1 elementos (incluindo as cópias feitas por «use»), o limite de um ficheiro SVG</translation>
    </message>
    <message>
        <source>The file makes more than %1 layers, the limit of one SVG file</source>
        <translation>O ficheiro gera mais de %1 camadas, o limite de um ficheiro SVG</translation>
    </message>
    <message>
        <source>oval radial gradients (drawn as circles)</source>
        <translation>gradientes radiais ovais (desenhados como círculos)</translation>
    </message>
    <message>
        <source>gradient strokes (drawn in one colour)</source>
        <translation>traçados com gradiente (desenhados numa só cor)</translation>
    </message>
    <message>
        <source>outlines of text (not drawn)</source>
        <translation>contornos de texto (não desenhados)</translation>
    </message>
    <message>
        <source>focal radii of radial gradients (taken as 0)</source>
        <translation>raios focais de gradientes radiais (tomados como 0)</translation>
    </message>
    <message>
        <source>blend modes (mix-blend-mode, drawn normal)</source>
        <translation>modos de mistura (mix-blend-mode, desenhados em normal)</translation>
    </message>
    <message>
        <source>text flowed into a shape (drawn on one line)</source>
        <translation>texto distribuído numa forma (desenhado numa só linha)</translation>
    </message>
    <message>
        <source>letter spacing of text</source>
        <translation>espaçamento entre letras do texto</translation>
    </message>
    <message>
        <source>The file is larger than the program opens.</source>
        <translation>O ficheiro é maior do que o programa abre.</translation>
    </message>
    <message>
        <source>Drawn otherwise than the source SVG file says, and written as drawn: %1</source>
        <translation>Desenhado de outro modo do que o ficheiro SVG de origem indica, e escrito como desenhado: %1</translation>
    </message>
    <message>
        <source>gradient fills of text (drawn in one colour)</source>
        <translation>preenchimentos em gradiente do texto (desenhados numa só cor)</translation>
    </message>
    <message>
        <source>stroke widths between whole pixels (rounded)</source>
        <translation>larguras de traço entre píxeis inteiros (arredondadas)</translation>
    </message>
    <message>
        <source>outlines of text</source>
        <translation>contornos do texto</translation>
    </message>
    <message>
        <source>Drawn as the source SVG file says, but only an SVG file keeps: %1</source>
        <translation>Desenhado como indica o ficheiro SVG de origem, mas só um ficheiro SVG mantém: %1</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, before it</source>
        <translation>o ficheiro termina após %1 bytes, antes dele</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the %2 segment before it</source>
        <translation>o ficheiro termina após %1 bytes, dentro do segmento %2 que o precede</translation>
    </message>
    <message>
        <source>the directory of its entries cannot be read</source>
        <translation>o diretório das suas entradas não pode ser lido</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, before the directory of its entries</source>
        <translation>o ficheiro termina após %1 bytes, antes do diretório das suas entradas</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the entry “%2” and before the directory of its entries</source>
        <translation>o ficheiro termina após %1 bytes, dentro da entrada «%2» e antes do diretório das suas entradas</translation>
    </message>
    <message>
        <source>Frame header</source>
        <translation>Cabeçalho de trama</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the directory of its entries</source>
        <translation>o ficheiro termina após %1 bytes, dentro do diretório das suas entradas</translation>
    </message>
    <message>
        <source>The folder %1 does not exist: %2 cannot be saved there</source>
        <translation>A pasta %1 não existe: %2 não pode ser guardado nela</translation>
    </message>
    <message>
        <source>its compressed data goes on past its %1 bytes</source>
        <translation>os seus dados comprimidos continuam para além dos seus %1 bytes</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>copy</source>
        <translation>cópia</translation>
    </message>
    <message>
        <source>This filter does not work on the smart object.</source>
        <translation>Este efeito não funciona no objeto inteligente.</translation>
    </message>
    <message>
        <source>Smart Filter</source>
        <translation>Filtro inteligente</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fundo</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Camada %1</translation>
    </message>
    <message>
        <source>Alpha %1</source>
        <translation>Alfa %1</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>Grupo %1</translation>
    </message>
</context>
<context>
    <name>Gradient</name>
    <message>
        <source>New Gradient</source>
        <translation>Gradiente novo</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Do you want to delete %1?</source>
        <translation>Quer eliminar %1?</translation>
    </message>
    <message>
        <source>Import Gradients Library</source>
        <translation>Importar biblioteca de gradientes</translation>
    </message>
    <message>
        <source>Importing %1 replaces your gradients. Do you want to continue?</source>
        <translation>Importar %1 substitui os seus gradientes. Quer continuar?</translation>
    </message>
    <message>
        <source>Gradients Library Files</source>
        <translation>Ficheiros de biblioteca de gradientes</translation>
    </message>
    <message>
        <source>Export Gradients Library</source>
        <translation>Exportar biblioteca de gradientes</translation>
    </message>
    <message>
        <source>Reverse Gradient</source>
        <translation>Inverter gradiente</translation>
    </message>
</context>
<context>
    <name>GradientLibrary</name>
    <message>
        <source>New Gradient</source>
        <translation>Gradiente novo</translation>
    </message>
    <message>
        <source>Delete Gradient</source>
        <translation>Eliminar gradiente</translation>
    </message>
    <message>
        <source>Import Library</source>
        <translation>Importar biblioteca</translation>
    </message>
    <message>
        <source>Export Library</source>
        <translation>Exportar biblioteca</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
</context>
<context>
    <name>GradientEditor</name>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posição</translation>
    </message>
</context>
<context>
    <name>ImageWindow</name>
    <message>
        <source>After</source>
        <translation>Depois</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Antes</translation>
    </message>
</context>
<context>
    <name>Guidelines</name>
    <message>
        <source>Guidelines is locked</source>
        <translation>As guias estão bloqueadas</translation>
    </message>
</context>
<context>
    <name>ColorDialog</name>
    <message>
        <source>Select Color</source>
        <translation>Escolher cor</translation>
    </message>
    <message>
        <source>ColorDialog</source>
        <translation>ColorDialog</translation>
    </message>
    <message>
        <source>Web Colors #</source>
        <translation>Cor web #</translation>
    </message>
    <message>
        <source>Current color</source>
        <translation>Cor atual</translation>
    </message>
    <message>
        <source>Previous color</source>
        <translation>Cor anterior</translation>
    </message>
    <message>
        <source>Before the previous color</source>
        <translation>Cor antes da anterior</translation>
    </message>
    <message>
        <source>Add to Custom Colors</source>
        <translation>Adicionar às cores personalizadas</translation>
    </message>
    <message>
        <source>Custom colors</source>
        <translation>Cores personalizadas</translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
</context>
<context>
    <name>ZorpaImage</name>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Processing image</source>
        <translation>A processar a imagem</translation>
    </message>
    <message>
        <source>Error: unknown plugin mode</source>
        <translation>Erro: modo de plug-in desconhecido</translation>
    </message>
    <message>
        <source>The parameters of this effect are too long to keep for the host application</source>
        <translation>Os parâmetros deste efeito são demasiado longos para guardar para a aplicação anfitriã</translation>
    </message>
    <message>
        <source>Error of parsing of parameter block</source>
        <translation>Erro ao analisar o bloco de parâmetros</translation>
    </message>
    <message>
        <source>Error of opening of archive</source>
        <translation>Erro ao abrir o arquivo</translation>
    </message>
    <message>
        <source>Error loading image data from host application</source>
        <translation>Erro ao carregar os dados da imagem da aplicação anfitriã</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Erro ao devolver os dados da imagem à aplicação anfitriã</translation>
    </message>
    <message>
        <source>The parameters from the host application cannot be used</source>
        <translation>Os parâmetros da aplicação anfitriã não podem ser usados</translation>
    </message>
</context>
<context>
    <name>NewsButton</name>
    <message>
        <source>Notifications</source>
        <translation>Notificações</translation>
    </message>
    <message>
        <source>Notifications_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Notificações&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Notícias sobre o programa: molduras novas, atualizações e ofertas.</translation>
    </message>
</context>
<context>
    <name>NewsWidgetsContainer</name>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>There is no news yet.</source>
        <translation>Ainda não há notícias.</translation>
    </message>
    <message>
        <source>There is no news: no news feed is set up.</source>
        <translation>Sem notícias: nenhum feed de notícias está configurado.</translation>
    </message>
</context>
<context>
    <name>PrintFilter</name>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>No printer found</source>
        <translation>Nenhuma impressora encontrada</translation>
    </message>
    <message>
        <source>PDF file</source>
        <translation>Ficheiro PDF</translation>
    </message>
    <message>
        <source>The PDF file could not be written: %1</source>
        <translation>Não foi possível escrever o ficheiro PDF: %1</translation>
    </message>
    <message>
        <source>Print to a PDF file</source>
        <translation>Imprimir para um ficheiro PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Ficheiros PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>PrintDlgClass</name>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>polegadas</translation>
    </message>
    <message>
        <source>Document Profile</source>
        <translation>Perfil do documento</translation>
    </message>
</context>
<context>
    <name>PrintFiler</name>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>in</source>
        <translation>pol.</translation>
    </message>
</context>
<context>
    <name>PostSignUI</name>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imagem</translation>
    </message>
    <message>
        <source>Click to choose your own picture</source>
        <translation>Clique para escolher a sua própria imagem</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>pixels</source>
        <translation>píxeis</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>polegadas</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>points</source>
        <translation>pontos</translation>
    </message>
    <message>
        <source>picas</source>
        <translation>paicas</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>por cento</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>px</source>
        <comment>Short</comment>
        <translation>px</translation>
    </message>
    <message>
        <source>in</source>
        <comment>Short</comment>
        <translation>pol.</translation>
    </message>
    <message>
        <source>mm</source>
        <comment>Short</comment>
        <translation>mm</translation>
    </message>
    <message>
        <source>cm</source>
        <comment>Short</comment>
        <translation>cm</translation>
    </message>
    <message>
        <source>pt</source>
        <comment>Short</comment>
        <translation>pt</translation>
    </message>
    <message>
        <source>pc</source>
        <comment>Short</comment>
        <translation>pc</translation>
    </message>
</context>
<context>
    <name>Profiles</name>
    <message>
        <source>Grayscale</source>
        <translation>Tons de cinzento</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>CMYK</source>
        <translation>CMYK</translation>
    </message>
    <message>
        <source>Working %1 - %2</source>
        <translation>Espaço de trabalho %1 - %2</translation>
    </message>
    <message>
        <source>Display%1 - %2</source>
        <translation>Ecrã%1 - %2</translation>
    </message>
    <message>
        <source>Import profile</source>
        <translation>Importar perfil</translation>
    </message>
    <message>
        <source>Incompatible profile color space</source>
        <translation>O espaço de cor do perfil não é compatível</translation>
    </message>
</context>
<context>
    <name>SaveOptionsBMPClass</name>
    <message>
        <source>Save as BMP:</source>
        <translation>Guardar como BMP:</translation>
    </message>
    <message>
        <source>Flip row order</source>
        <translation>Inverter a ordem das linhas</translation>
    </message>
    <message>
        <source>Compress (RLE)</source>
        <translation>Comprimir (RLE)</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparência</translation>
    </message>
</context>
<context>
    <name>SaveOptionsTGAClass</name>
    <message>
        <source>Save as TGA:</source>
        <translation>Guardar como TGA:</translation>
    </message>
    <message>
        <source>Compress (RLE)</source>
        <translation>Comprimir (RLE)</translation>
    </message>
    <message>
        <source>Flip row order</source>
        <translation>Inverter a ordem das linhas</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparência</translation>
    </message>
    <message>
        <source>Packed</source>
        <translation>Compactado</translation>
    </message>
</context>
<context>
    <name>WorkSpaceWindow</name>
    <message>
        <source>Blending Options...</source>
        <translation>Opções de mistura...</translation>
    </message>
    <message>
        <source>Blending Options</source>
        <translation>Opções de mistura</translation>
    </message>
</context>
<context>
    <name>Adjustments</name>
    <message>
        <source>Levels</source>
        <translation>Níveis</translation>
    </message>
    <message>
        <source>Curves</source>
        <translation>Curvas</translation>
    </message>
    <message>
        <source>Brightness/Contrast</source>
        <translation>Brilho/Contraste</translation>
    </message>
    <message>
        <source>Vibrance/Saturation</source>
        <translation>Vibração/Saturação</translation>
    </message>
    <message>
        <source>HueSaturation</source>
        <translation>Matiz/Saturação</translation>
    </message>
    <message>
        <source>ColorBalance</source>
        <translation>Equilíbrio de cor</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Inverter</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Limiar</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Posterizar</translation>
    </message>
    <message>
        <source>Black &amp;&amp; White</source>
        <translation>Preto &amp;&amp; branco</translation>
    </message>
    <message>
        <source>PhotoFilter</source>
        <translation>Filtro fotográfico</translation>
    </message>
    <message>
        <source>GradientMapSolid</source>
        <translation>Mapa de gradiente</translation>
    </message>
    <message>
        <source>GradientMapNoise</source>
        <translation>Mapa de gradiente (ruído)</translation>
    </message>
    <message>
        <source>SelectiveColor</source>
        <translation>Cor seletiva</translation>
    </message>
    <message>
        <source>3D LUT</source>
        <translation>LUT 3D</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Exposição</translation>
    </message>
</context>
<context>
    <name>Adj_HueSaturation</name>
    <message>
        <source>Master</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Reds</source>
        <translation>Vermelhos</translation>
    </message>
    <message>
        <source>Yellows</source>
        <translation>Amarelos</translation>
    </message>
    <message>
        <source>Greens</source>
        <translation>Verdes</translation>
    </message>
    <message>
        <source>Cyans</source>
        <translation>Cianos</translation>
    </message>
    <message>
        <source>Blues</source>
        <translation>Azuis</translation>
    </message>
    <message>
        <source>Magentas</source>
        <translation>Magentas</translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation>Colorir</translation>
    </message>
    <message>
        <source>HueColorize</source>
        <translation>Matiz</translation>
    </message>
    <message>
        <source>SaturationColorize</source>
        <translation>Saturação</translation>
    </message>
    <message>
        <source>LighnessColorize</source>
        <translation>Luminosidade</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Matiz</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturação</translation>
    </message>
    <message>
        <source>Lighness</source>
        <translation>Luminosidade</translation>
    </message>
</context>
<context>
    <name>SelectiveColorUIClass</name>
    <message>
        <source>Reds</source>
        <translation>Vermelhos</translation>
    </message>
    <message>
        <source>Yellows</source>
        <translation>Amarelos</translation>
    </message>
    <message>
        <source>Greens</source>
        <translation>Verdes</translation>
    </message>
    <message>
        <source>Cyans</source>
        <translation>Cianos</translation>
    </message>
    <message>
        <source>Blues</source>
        <translation>Azuis</translation>
    </message>
    <message>
        <source>Magentas</source>
        <translation>Magentas</translation>
    </message>
    <message>
        <source>Whites</source>
        <translation>Brancos</translation>
    </message>
    <message>
        <source>Neutrals</source>
        <translation>Neutros</translation>
    </message>
    <message>
        <source>Blacks</source>
        <translation>Pretos</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Cores</translation>
    </message>
    <message>
        <source>Relative</source>
        <translation>Relativo</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Preto</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Ciano</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Yallow</source>
        <translation>Amarelo</translation>
    </message>
</context>
<context>
    <name>PhotoFilter</name>
    <message>
        <source>Warming Filter (85)</source>
        <translation>Filtro quente (85)</translation>
    </message>
    <message>
        <source>Warming Filter (LBA)</source>
        <translation>Filtro quente (LBA)</translation>
    </message>
    <message>
        <source>Warming Filter(81)</source>
        <translation>Filtro quente (81)</translation>
    </message>
    <message>
        <source>Cooling Filter (80)</source>
        <translation>Filtro frio (80)</translation>
    </message>
    <message>
        <source>Cooling Filter (LBB)</source>
        <translation>Filtro frio (LBB)</translation>
    </message>
    <message>
        <source>Cooling Filter (82)</source>
        <translation>Filtro frio (82)</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Vermelho</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Laranja</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarelo</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Ciano</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Violeta</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sépia</translation>
    </message>
    <message>
        <source>Deep Red (85)</source>
        <translation>Vermelho intenso (85)</translation>
    </message>
    <message>
        <source>Deep Blue (85)</source>
        <translation>Azul intenso (85)</translation>
    </message>
    <message>
        <source>Deep Emerald (85)</source>
        <translation>Esmeralda intenso (85)</translation>
    </message>
    <message>
        <source>Deep Yellow (85)</source>
        <translation>Amarelo intenso (85)</translation>
    </message>
    <message>
        <source>Underwater</source>
        <translation>Subaquático</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>outlineForeground_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cor do filtro&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Clique na amostra para escolher a cor do filtro.</translation>
    </message>
    <message>
        <source>Lightness Coefficient</source>
        <translation>Densidade</translation>
    </message>
    <message>
        <source>Preserve Luminocity</source>
        <translation>Preservar luminosidade</translation>
    </message>
</context>
<context>
    <name>CombinerUI</name>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Modo de mistura</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Opacidade do preenchimento</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canais</translation>
    </message>
    <message>
        <source>Blend If</source>
        <translation>Misturar se</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>Esta camada</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>Camada subjacente</translation>
    </message>
</context>
<context>
    <name>EmbossEffect</name>
    <message>
        <source>Bevel</source>
        <translation>Bisel</translation>
    </message>
    <message>
        <source>BaseEmboss</source>
        <translation>Relevo</translation>
    </message>
    <message>
        <source>Scarf</source>
        <translation>Chanfro</translation>
    </message>
</context>
<context>
    <name>Exposure</name>
    <message>
        <source>Exposure</source>
        <translation>Exposição</translation>
    </message>
</context>
<context>
    <name>Brushes</name>
    <message>
        <source>Defaults</source>
        <translation>Valores predefinidos</translation>
    </message>
    <message>
        <source>Point Sample</source>
        <translation>Amostra de ponto</translation>
    </message>
    <message>
        <source>3 x 3 Average</source>
        <translation>Média 3 x 3</translation>
    </message>
    <message>
        <source>5 x 5 Average</source>
        <translation>Média 5 x 5</translation>
    </message>
    <message>
        <source>11 x 11 Average</source>
        <translation>Média 11 x 11</translation>
    </message>
    <message>
        <source>31 x 31 Average</source>
        <translation>Média 31 x 31</translation>
    </message>
    <message>
        <source>51 x 51 Average</source>
        <translation>Média 51 x 51</translation>
    </message>
    <message>
        <source>Show Sampling Ring</source>
        <translation>Mostrar anel de amostragem</translation>
    </message>
</context>
<context>
    <name>SampleTab</name>
    <message>
        <source>Fit To View</source>
        <translation>Ajustar à vista</translation>
    </message>
    <message>
        <source>Fill View</source>
        <translation>Preencher a vista</translation>
    </message>
</context>
<context>
    <name>ChannelType</name>
    <message>
        <source>Red</source>
        <translation>Vermelho</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
</context>
<context>
    <name>Adj_LUTedit_UIClass</name>
    <message>
        <source>1D LUT</source>
        <translation>LUT 1D</translation>
    </message>
    <message>
        <source>3D LUT</source>
        <translation>LUT 3D</translation>
    </message>
    <message>
        <source>All channels</source>
        <translation>Todos os canais</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Clear state by setting linear data</source>
        <translation>Repor com dados lineares</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Repor</translation>
    </message>
    <message>
        <source>Color Model</source>
        <translation>Modelo de cor</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Comentários</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Direitos de autor</translation>
    </message>
    <message>
        <source>Created by</source>
        <translation>Criado por</translation>
    </message>
    <message>
        <source>Creating</source>
        <translation>Novo</translation>
    </message>
    <message>
        <source>Cube dimension</source>
        <translation>Tamanho do cubo</translation>
    </message>
    <message>
        <source>Curve table size</source>
        <translation>Tamanho da tabela de curva</translation>
    </message>
    <message>
        <source>Deselect all grid nodes</source>
        <translation>Desmarcar todos os nós</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Desmarcar</translation>
    </message>
    <message>
        <source>Error during saving of file</source>
        <translation>Erro ao guardar o ficheiro</translation>
    </message>
    <message>
        <source>Error: cube size is not the square of hald-level</source>
        <translation>Erro: o tamanho do cubo não é o quadrado do nível Hald</translation>
    </message>
    <message>
        <source>Exit with saving to preset</source>
        <translation>Sair guardando na predefinição</translation>
    </message>
    <message>
        <source>Exit without saving</source>
        <translation>Sair sem guardar</translation>
    </message>
    <message>
        <source>Export LUT to specified file</source>
        <translation>Exportar a LUT para um ficheiro</translation>
    </message>
    <message>
        <source>Export LUT</source>
        <translation>Exportar LUT</translation>
    </message>
    <message>
        <source>File name not specified</source>
        <translation>Nome do ficheiro não indicado</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>Nome do ficheiro:</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Interpolation method</source>
        <translation>Método de interpolação</translation>
    </message>
    <message>
        <source>Invalid preset name</source>
        <translation>Nome de predefinição inválido</translation>
    </message>
    <message>
        <source>LUT Editor</source>
        <translation>Editor de LUT</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nível</translation>
    </message>
    <message>
        <source>Luminance correction of current node</source>
        <translation>Correção de luminância do nó atual</translation>
    </message>
    <message>
        <source>Make Hald Image and write to file</source>
        <translation>Criar uma imagem Hald e escrevê-la num ficheiro</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Método</translation>
    </message>
    <message>
        <source>No data to save</source>
        <translation>Não há dados para guardar</translation>
    </message>
    <message>
        <source>Node Grid Size</source>
        <translation>Tamanho da grelha</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nenhum</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Overwrite preset?</source>
        <translation>Substituir a predefinição?</translation>
    </message>
    <message>
        <source>Preset name not specified</source>
        <translation>Nome da predefinição não indicado</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualidade</translation>
    </message>
    <message>
        <source>Restore of initial state</source>
        <translation>Repor o estado inicial</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Save to Hald image</source>
        <translation>Guardar como imagem Hald</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>Select all grid nodes</source>
        <translation>Selecionar todos os nós</translation>
    </message>
    <message>
        <source>Sizes</source>
        <translation>Tamanhos</translation>
    </message>
    <message>
        <source>Tetrahedral</source>
        <translation>Tetraédrica</translation>
    </message>
    <message>
        <source>Text data</source>
        <translation>Dados de texto</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation>Trilinear</translation>
    </message>
    <message>
        <source>Write to file</source>
        <translation>Escrever no ficheiro</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Mínima</translation>
    </message>
    <message>
        <source>Very Low</source>
        <translation>Muito baixa</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Baixa</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Média</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Very High</source>
        <translation>Muito alta</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Máxima</translation>
    </message>
</context>
<context>
    <name>PostSignUIClass</name>
    <message>
        <source>Use Sign</source>
        <translation>Adicionar:</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Tipo de letra</translation>
    </message>
    <message>
        <source>Bold Style</source>
        <translation>Negrito</translation>
    </message>
    <message>
        <source>Italic Style</source>
        <translation>Itálico</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Sublinhado</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>Font</comment>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Stretch, %</source>
        <translation>Espaçamento, %</translation>
    </message>
    <message>
        <source>Image Scale</source>
        <comment>Font</comment>
        <translation>Escala</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Tons de cinzento</translation>
    </message>
    <message>
        <source>Turn 90</source>
        <translation>Rodar 90°</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Repor</translation>
    </message>
    <message>
        <source>signImageBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Imagem&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Clique na amostra para carregar a sua própria imagem (de preferência um PNG com transparência).</translation>
    </message>
    <message>
        <source>page_Text Use Text</source>
        <translation>Ative a caixa de verificação para adicionar um texto ou uma marca de água à imagem.</translation>
    </message>
    <message>
        <source>signColorBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Texto&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ative a caixa de verificação &lt;b&gt;Texto&lt;/b&gt; e escreva o texto no campo. </translation>
    </message>
    <message>
        <source>signTextBody_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Texto&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Escreva o texto no campo (no máximo 250 caracteres) e prima &lt;b&gt;Enter&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>signColorText_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Texto&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Para alterar a cor do texto, clique na amostra de cor e escolha uma cor nova na caixa de diálogo.</translation>
    </message>
    <message>
        <source>signColorOutline_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Contorno&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Pode alterar a cor do brilho exterior na caixa de diálogo que abre ao clicar na amostra de cor. &lt;br&gt;Clique com o botão direito para repor a cor e limpar a amostra.</translation>
    </message>
    <message>
        <source>signFontBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Tipo de letra&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;A lista pendente contém os tipos de letra do sistema que pode usar no texto.</translation>
    </message>
    <message>
        <source>signFontName_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Tipo de letra&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;A lista pendente contém os tipos de letra do sistema que pode usar no texto.</translation>
    </message>
    <message>
        <source>signFontBold_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Negrito&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Aplica a formatação a negrito.</translation>
    </message>
    <message>
        <source>signFontItalic_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Itálico&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Aplica a formatação a itálico.</translation>
    </message>
    <message>
        <source>signFontUnderline_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Sublinhado&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Sublinha o texto.</translation>
    </message>
    <message>
        <source>signFontSize_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Tamanho&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Define o tamanho dos caracteres.</translation>
    </message>
    <message>
        <source>signFontStretch_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Espaçamento&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Aperta ou estica o texto alterando o intervalo entre os caracteres.</translation>
    </message>
    <message>
        <source>signImgScale_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Escala&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Redimensiona a imagem inserida.</translation>
    </message>
    <message>
        <source>signImgGrayscale_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Tons de cinzento&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ative a caixa de verificação para converter a imagem inserida em preto e branco.</translation>
    </message>
    <message>
        <source>signOpacity_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Opacidade&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Define a transparência do texto ou da imagem.</translation>
    </message>
    <message>
        <source>signLocationBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Posição&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Use as setas para definir a posição da inscrição. Pode mover o texto ou a imagem para qualquer lado, alinhá-lo com as setas diagonais ou colocá-lo no centro da imagem.</translation>
    </message>
</context>
<context>
    <name>StyleName</name>
    <message>
        <source>ModernDarkShadow</source>
        <translation>Escuro</translation>
    </message>
    <message>
        <source>ModernLightShadow</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>ModernMidShadow</source>
        <translation>Intermédio</translation>
    </message>
    <message>
        <source>ModernStyle</source>
        <translation>Claro (plano)</translation>
    </message>
    <message>
        <source>ModernGray</source>
        <translation>Cinzento (plano)</translation>
    </message>
    <message>
        <source>ZorpaStyle</source>
        <translation>Clássico claro</translation>
    </message>
    <message>
        <source>MidStyle</source>
        <translation>Clássico intermédio</translation>
    </message>
    <message>
        <source>DarkStyle</source>
        <translation>Clássico escuro</translation>
    </message>
</context>
<context>
    <name>ColorComponentClass</name>
    <message>
        <source>ColorComponent_Sliders_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Componentes da cor&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Arraste um cursor ou escreva um valor para alterar essa componente da cor.</translation>
    </message>
</context>
<context>
    <name>ColorDialogMenu</name>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>Lab</source>
        <translation>Lab</translation>
    </message>
    <message>
        <source>HSL</source>
        <translation>HSL</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Tons de cinzento</translation>
    </message>
    <message>
        <source>CMYK</source>
        <translation>CMYK</translation>
    </message>
    <message>
        <source>R</source>
        <comment>RGB</comment>
        <translation>R</translation>
    </message>
    <message>
        <source>G</source>
        <comment>RGB</comment>
        <translation>G</translation>
    </message>
    <message>
        <source>B</source>
        <comment>RGB</comment>
        <translation>B</translation>
    </message>
    <message>
        <source>L</source>
        <comment>Lab</comment>
        <translation>L</translation>
    </message>
    <message>
        <source>A</source>
        <comment>Lab</comment>
        <translation>a</translation>
    </message>
    <message>
        <source>B</source>
        <comment>Lab</comment>
        <translation>b</translation>
    </message>
    <message>
        <source>H</source>
        <comment>HSL</comment>
        <translation>H</translation>
    </message>
    <message>
        <source>S</source>
        <comment>HSL</comment>
        <translation>S</translation>
    </message>
    <message>
        <source>L</source>
        <comment>HSL</comment>
        <translation>L</translation>
    </message>
    <message>
        <source>L</source>
        <comment>Grayscale</comment>
        <translation>L</translation>
    </message>
    <message>
        <source>C</source>
        <comment>CMYK</comment>
        <translation>C</translation>
    </message>
    <message>
        <source>M</source>
        <comment>CMYK</comment>
        <translation>M</translation>
    </message>
    <message>
        <source>Y</source>
        <comment>CMYK</comment>
        <translation>Y</translation>
    </message>
    <message>
        <source>K</source>
        <comment>CMYK</comment>
        <translation>K</translation>
    </message>
</context>
<context>
    <name>Combiners</name>
    <message>
        <source>Pass Through</source>
        <translation>Pass-through</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Dissolve</source>
        <translation>Dissolver</translation>
    </message>
    <message>
        <source>Darken</source>
        <translation>Escurecer</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiplicar</translation>
    </message>
    <message>
        <source>Color Burn</source>
        <translation>Queimar cor</translation>
    </message>
    <message>
        <source>Linear Burn</source>
        <translation>Queimar linear</translation>
    </message>
    <message>
        <source>Darker Color</source>
        <translation>Cor mais escura</translation>
    </message>
    <message>
        <source>Lighten</source>
        <translation>Clarear</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Ecrã</translation>
    </message>
    <message>
        <source>Color Dodge</source>
        <translation>Desvanecer cor</translation>
    </message>
    <message>
        <source>Linear Dodge</source>
        <translation>Desvanecer linear (adicionar)</translation>
    </message>
    <message>
        <source>Lighter Color</source>
        <translation>Cor mais clara</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Sobrepor</translation>
    </message>
    <message>
        <source>Soft Light</source>
        <translation>Luz suave</translation>
    </message>
    <message>
        <source>Hard Light</source>
        <translation>Luz forte</translation>
    </message>
    <message>
        <source>Linear Light</source>
        <translation>Luz linear</translation>
    </message>
    <message>
        <source>Vivid Light</source>
        <translation>Luz intensa</translation>
    </message>
    <message>
        <source>Pin Light</source>
        <translation>Luz pontual</translation>
    </message>
    <message>
        <source>Hard Mix</source>
        <translation>Mistura forte</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Diferença</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>Exclusão</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Subtrair</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Dividir</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Matiz</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturação</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>Luminosity</source>
        <translation>Luminosidade</translation>
    </message>
    <message>
        <source>Linear Height</source>
        <translation>Altura linear</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altura</translation>
    </message>
    <message>
        <source>PassThrough_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Pass-through&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;As camadas do grupo misturam-se com o que está por baixo como se não estivessem agrupadas.</translation>
    </message>
    <message>
        <source>Normal_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Normal&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;A camada cobre o que está por baixo; a opacidade deixa-o transparecer.</translation>
    </message>
    <message>
        <source>Dissolve_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Dissolver&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Píxeis dispersos da camada substituem os de baixo; quanto menor a opacidade, menos são.</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Escurecer&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cada canal mantém o mais escuro entre a camada e o que está por baixo.</translation>
    </message>
    <message>
        <source>Multiply_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Multiplicar&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Multiplica as cores: o resultado é mais escuro; o branco não altera nada.</translation>
    </message>
    <message>
        <source>ColorBurn_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Queimar cor&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Escurece o que está por baixo para mostrar a cor da camada, com mais contraste.</translation>
    </message>
    <message>
        <source>LinearBurn_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Queimar linear&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Escurece o que está por baixo baixando o brilho; o branco não altera nada.</translation>
    </message>
    <message>
        <source>DarkerColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cor mais escura&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Mantém a cor, da camada ou a de baixo, que for mais escura no conjunto.</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Clarear&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cada canal mantém o mais claro entre a camada e o que está por baixo.</translation>
    </message>
    <message>
        <source>Screen_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Ecrã&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Multiplica as cores invertidas: o resultado é mais claro; o preto não altera nada.</translation>
    </message>
    <message>
        <source>ColorDodge_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Desvanecer cor&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Clareia o que está por baixo para mostrar a cor da camada, com menos contraste.</translation>
    </message>
    <message>
        <source>LinearDodge_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Desvanecer linear (adicionar)&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Soma as cores: o resultado é mais claro; o preto não altera nada.</translation>
    </message>
    <message>
        <source>LighterColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cor mais clara&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Mantém a cor, da camada ou a de baixo, que for mais clara no conjunto.</translation>
    </message>
    <message>
        <source>Overlay_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Sobrepor&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Multiplica ou aplica ecrã conforme o que está por baixo, mantendo os seus realces e sombras.</translation>
    </message>
    <message>
        <source>SoftLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luz suave&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Escurece ou clareia suavemente conforme a cor da camada.</translation>
    </message>
    <message>
        <source>HardLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luz forte&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Multiplica ou aplica ecrã conforme a cor da camada.</translation>
    </message>
    <message>
        <source>LinearLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luz linear&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Queima ou desvanece alterando o brilho, conforme a cor da camada.</translation>
    </message>
    <message>
        <source>VividLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luz intensa&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Queima ou desvanece alterando o contraste, conforme a cor da camada.</translation>
    </message>
    <message>
        <source>PinLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luz pontual&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Substitui as cores conforme a cor da camada.</translation>
    </message>
    <message>
        <source>HardMix_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Mistura forte&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Leva cada canal ao máximo ou a zero: o resultado tem poucas cores.</translation>
    </message>
    <message>
        <source>Difference_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Diferença&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Subtrai a cor mais escura da mais clara.</translation>
    </message>
    <message>
        <source>Exclusion_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Exclusão&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Como Diferença, com menos contraste.</translation>
    </message>
    <message>
        <source>Subtract_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Subtrair&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Subtrai a cor da camada do que está por baixo.</translation>
    </message>
    <message>
        <source>Divide_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Dividir&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Divide o que está por baixo pela cor da camada.</translation>
    </message>
    <message>
        <source>Hue_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Matiz&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Usa o matiz da camada com a saturação e a luminosidade de baixo.</translation>
    </message>
    <message>
        <source>Saturation_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Saturação&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Usa a saturação da camada com o matiz e a luminosidade de baixo.</translation>
    </message>
    <message>
        <source>Color_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cor&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Usa o matiz e a saturação da camada com a luminosidade de baixo.</translation>
    </message>
    <message>
        <source>Luminosity_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luminosidade&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Usa a luminosidade da camada com o matiz e a saturação de baixo.</translation>
    </message>
    <message>
        <source>LinearHeight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Altura linear&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Eleva o que está por baixo pelo brilho da camada, de forma linear.</translation>
    </message>
    <message>
        <source>Height_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Altura&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Eleva o que está por baixo pelo brilho da camada.</translation>
    </message>
</context>
<context>
    <name>GuidelinesUIClass</name>
    <message>
        <source>Guidelines</source>
        <translation>Guias</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Alterar</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ângulo</translation>
    </message>
</context>
<context>
    <name>PresetsDialog</name>
    <message>
        <source>Select all</source>
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Eliminar tudo antes de importar</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>Se o nome já existir:</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>Mudar o nome e adicionar</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Substituir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>PrintFilterCore</name>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolução</translation>
    </message>
    <message>
        <source>Print copies</source>
        <translation>Número de cópias</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientação</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Retrato</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Paisagem</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>Configurar</translation>
    </message>
    <message>
        <source>Reset margins</source>
        <translation>Repor</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Escala</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largura</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altura</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>polegadas</translation>
    </message>
    <message>
        <source>Fit to Page</source>
        <translation>Ajustar à página</translation>
    </message>
    <message>
        <source>Print Frame</source>
        <translation>Imprimir contorno</translation>
    </message>
    <message>
        <source> cm</source>
        <translation> cm</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Cor de fundo</translation>
    </message>
    <message>
        <source>Output Profile</source>
        <translation>Perfil de saída</translation>
    </message>
    <message>
        <source>OutputProfile_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Perfil de saída&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;O perfil de cor para o qual a imagem é convertida para a impressora.</translation>
    </message>
    <message>
        <source>Copies per Page</source>
        <translation>Cópias por página</translation>
    </message>
    <message>
        <source>Horizontally</source>
        <translation>Na horizontal</translation>
    </message>
    <message>
        <source>Vertically</source>
        <translation>Na vertical</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Espaçamento</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Páginas</translation>
    </message>
    <message>
        <source>Glue Margins</source>
        <translation>Abas de colagem</translation>
    </message>
    <message>
        <source>Page Numbers</source>
        <translation>Números de página</translation>
    </message>
    <message>
        <source>Lines of the cut</source>
        <translation>Linhas de corte</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Página</translation>
    </message>
    <message>
        <source>Poster</source>
        <translation>Póster</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimir...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>a pipe, device or socket, not a file of data</source>
        <translation>um pipe, dispositivo ou socket, não um ficheiro de dados</translation>
    </message>
</context>
<context>
    <name>SaveOptionsJpegClass</name>
    <message>
        <source>Quality</source>
        <translation>Qualidade</translation>
    </message>
    <message>
        <source>Save as Jpeg:</source>
        <translation>Guardar como JPEG:</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Exif / IPTC</source>
        <translation>Exif / IPTC</translation>
    </message>
</context>
<context>
    <name>SaveOptionsPNGClass</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>Save as PNG:</source>
        <translation>Guardar como PNG:</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparência</translation>
    </message>
    <message>
        <source>Interlaced</source>
        <translation>Entrelaçado</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolução</translation>
    </message>
    <message>
        <source>Compression</source>
        <translation>Compressão</translation>
    </message>
</context>
<context>
    <name>SaveOptionsPSDClass</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>Save as PSD:</source>
        <translation>Guardar como PSD:</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparência</translation>
    </message>
    <message>
        <source>Exif/IPTC</source>
        <translation>Exif/IPTC</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Camadas</translation>
    </message>
    <message>
        <source>Paths</source>
        <translation>Traçados</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
</context>
<context>
    <name>SaveOptionsTiffClass</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>JPEG Quality</source>
        <translation>Qualidade JPEG</translation>
    </message>
    <message>
        <source>Save as TIF:</source>
        <translation>Guardar como TIFF:</translation>
    </message>
    <message>
        <source>Compression</source>
        <translation>Compressão</translation>
    </message>
    <message>
        <source>Byte order</source>
        <translation>Ordem dos bytes</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nenhuma</translation>
    </message>
    <message>
        <source>Intel (LSB)</source>
        <translation>Intel (LSB)</translation>
    </message>
    <message>
        <source>LZW</source>
        <translation>LZW</translation>
    </message>
    <message>
        <source>Motorola (MSB)</source>
        <translation>Motorola (MSB)</translation>
    </message>
    <message>
        <source>Pack bits</source>
        <translation>PackBits</translation>
    </message>
    <message>
        <source>Pixel order</source>
        <translation>Ordem dos píxeis</translation>
    </message>
    <message>
        <source>Deflate</source>
        <translation>Deflate (ZIP)</translation>
    </message>
    <message>
        <source>Interleaved (RGBRGB)</source>
        <translation>Intercalada (RGBRGB)</translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>Per channel (RRGGBB)</source>
        <translation>Por canal (RRGGBB)</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparência</translation>
    </message>
    <message>
        <source>EXIF / IPTC</source>
        <translation>EXIF / IPTC</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
</context>
<context>
    <name>SaveOptionsWebpClass</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>Save as Webp:</source>
        <translation>Guardar como WebP:</translation>
    </message>
    <message>
        <source>EXIF</source>
        <translation>EXIF</translation>
    </message>
    <message>
        <source>ICC</source>
        <translation>ICC</translation>
    </message>
    <message>
        <source>Lossless</source>
        <translation>Sem perdas</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualidade</translation>
    </message>
</context>
<context>
    <name>SaveOptionsZorpaClass</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>Save as Zorpa format:</source>
        <translation>Guardar no formato Zorpa:</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Exif/IPTC</source>
        <translation>Exif/IPTC</translation>
    </message>
</context>
<context>
    <name>ShapesFS_UIClass</name>
    <message>
        <source>Fill</source>
        <translation>Preenchimento</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>Traçado</translation>
    </message>
</context>
<context>
    <name>ShapesFillUIClass</name>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Cor do tipo de letra</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cor&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Clique na amostra para escolher a cor.</translation>
    </message>
    <message>
        <source>Align with Layer</source>
        <translation>Alinhar com a camada</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Pontilhado</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Escala</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ângulo</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Ângulo&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;A direção, em graus.</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Suave</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Predefinições</translation>
    </message>
</context>
<context>
    <name>ShapesStrokeUIClass</name>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Cor do tipo de letra</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cor&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Clique na amostra para escolher a cor.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largura</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Predefinições</translation>
    </message>
</context>
<context>
    <name>SmartObjectLayerUIClass</name>
    <message>
        <source>Smart Object Properties</source>
        <translation>Propriedades do objeto inteligente</translation>
    </message>
    <message>
        <source>Linked Smart Object</source>
        <translation>Objeto inteligente ligado</translation>
    </message>
    <message>
        <source>⚠ File Not Exist</source>
        <translation>⚠ O ficheiro não existe</translation>
    </message>
    <message>
        <source>Relink...</source>
        <translation>Voltar a ligar...</translation>
    </message>
    <message>
        <source>Update Modified Content</source>
        <translation>Atualizar conteúdo modificado</translation>
    </message>
    <message>
        <source>Edit Contents</source>
        <translation>Editar conteúdo</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>Incorporar</translation>
    </message>
    <message>
        <source>Convert to Layers</source>
        <translation>Converter em camadas</translation>
    </message>
    <message>
        <source>Embeded Smart Object</source>
        <translation>Objeto inteligente incorporado</translation>
    </message>
    <message>
        <source>Convert to Linked...</source>
        <translation>Converter em ligado...</translation>
    </message>
</context>
<context>
    <name>StrokeEffect</name>
    <message>
        <source>Inner</source>
        <translation>Interior</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>Outer</source>
        <translation>Exterior</translation>
    </message>
</context>
<context>
    <name>Tools</name>
    <message>
        <source>A</source>
        <comment>angle</comment>
        <translation>A</translation>
    </message>
</context>
<context>
    <name>WarningDlgClass</name>
    <message>
        <source>WarningDlg</source>
        <translation>Mensagem</translation>
    </message>
    <message>
        <source>Question, Warning or Message</source>
        <translation>Pergunta, aviso ou mensagem</translation>
    </message>
</context>
<context>
    <name>Zorpa::GPU</name>
    <message>
        <source>Your video card '%1' does not support line texture-mapping features.
Not all visualization features of this program will work</source>
        <translation>A sua placa gráfica '%1' não suporta o mapeamento de texturas em linhas.
Nem todas as funcionalidades de visualização deste programa vão funcionar</translation>
    </message>
    <message>
        <source>

Either the appropriate video card driver was not installed,
or your system was booted into Safe Mode (only limited services and drivers).
</source>
        <translation>

Ou o controlador adequado da placa gráfica não foi instalado,
ou o sistema foi iniciado em Modo de Segurança (apenas serviços e controladores limitados).
</translation>
    </message>
    <message>
        <source>
Please send us the log file &quot;ZORPA.log&quot; to </source>
        <translation>
Envie-nos o ficheiro de registo &quot;ZORPA.log&quot; para </translation>
    </message>
</context>
<context>
    <name>Zorpa::GUI::ZorpaImage</name>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
</context>
<context>
    <name>Zorpa::TVelmoriaActionSet</name>
    <message>
        <source>The help cannot be opened: no program on this computer opens
%1</source>
        <translation>Não é possível abrir a ajuda: nenhum programa deste computador abre
%1</translation>
    </message>
    <message>
        <source>The web site cannot be opened: no program on this computer opens
%1</source>
        <translation>Não é possível abrir o site: nenhum programa deste computador abre
%1</translation>
    </message>
    <message>
        <source>The home page cannot be opened: no program on this computer opens
%1</source>
        <translation>Não é possível abrir a página inicial: nenhum programa deste computador abre
%1</translation>
    </message>
</context>
<context>
    <name>Zorpa::ZorpaApplication</name>
    <message>
        <source>This file does not exist:</source>
        <translation>Este ficheiro não existe:</translation>
    </message>
    <message>
        <source>These files do not exist:</source>
        <translation>Estes ficheiros não existem:</translation>
    </message>
</context>
<context>
    <name>Shortcuts</name>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Executar</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Abrir imagem</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>Guardar imagem</translation>
    </message>
    <message>
        <source>Print Image</source>
        <translation>Imprimir imagem</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Anular</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Refazer</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Reduzir</translation>
    </message>
    <message>
        <source>Fit Image</source>
        <translation>Ajustar imagem</translation>
    </message>
    <message>
        <source>Actual Pixels</source>
        <translation>Píxeis reais</translation>
    </message>
</context>
<context>
    <name>Zorpa::GPU::GPUWidget</name>
    <message>
        <source>Videocard &lt;%1&gt; not supported required caps:
</source>
        <translation>A placa gráfica &lt;%1&gt; não suporta as funções necessárias:
</translation>
    </message>
    <message>
        <source> Too small texture size: %1x%1
</source>
        <translation> Tamanho de textura demasiado pequeno: %1x%1
</translation>
    </message>
    <message>
        <source> Not enough blend stages: %1
</source>
        <translation> Etapas de mistura insuficientes: %1
</translation>
    </message>
    <message>
        <source> Not supported texture format: %1
</source>
        <translation> Formato de textura não suportado: %1
</translation>
    </message>
    <message>
        <source> Line texture-mapping is not supported
</source>
        <translation> O mapeamento de texturas em linhas não é suportado
</translation>
    </message>
    <message>
        <source>Can't initialize hardware accelerator:
</source>
        <translation>Não é possível inicializar o acelerador de hardware:
</translation>
    </message>
    <message>
        <source>No graphic 3d accelerator has been found.
</source>
        <translation>Não foi encontrado nenhum acelerador gráfico 3D.
</translation>
    </message>
    <message>
        <source>Your video card '%1' does not support line texture-mapping features.
Not all visualization features of this program will work</source>
        <translation>A sua placa gráfica '%1' não suporta o mapeamento de texturas em linhas.
Nem todas as funcionalidades de visualização deste programa vão funcionar</translation>
    </message>
    <message>
        <source>

Either the appropriate video card driver was not installed,
or your system was booted into Safe Mode (only limited services and drivers).
</source>
        <translation>

Ou o controlador adequado da placa gráfica não foi instalado,
ou o sistema foi iniciado em Modo de Segurança (apenas serviços e controladores limitados).
</translation>
    </message>
    <message>
        <source>
Please send us the log file &quot;ZORPA.log&quot; to </source>
        <translation>
Envie-nos o ficheiro de registo &quot;ZORPA.log&quot; para </translation>
    </message>
</context>
<context>
    <name>Adj_BlackAndWhiteUIClass</name>
    <message>
        <source>Coloration</source>
        <translation>Coloração</translation>
    </message>
</context>
<context>
    <name>Adj_BrightnessContrastUIClass</name>
    <message>
        <source>Brightness</source>
        <translation>Brilho</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
</context>
<context>
    <name>Adj_CurvesUIClass</name>
    <message>
        <source>Auto</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Opções...</translation>
    </message>
    <message>
        <source>Sample in image to set black point</source>
        <translation>Clique na imagem para definir o ponto preto</translation>
    </message>
    <message>
        <source>Sample in image to set gray point</source>
        <translation>Clique na imagem para definir o ponto cinzento</translation>
    </message>
    <message>
        <source>Sample in image to set white point</source>
        <translation>Clique na imagem para definir o ponto branco</translation>
    </message>
    <message>
        <source>Spline Mode</source>
        <translation>Modo de pontos</translation>
    </message>
    <message>
        <source>Pen Mode</source>
        <translation>Modo lápis</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Suavizar</translation>
    </message>
    <message>
        <source>Sample in image to add curve point</source>
        <translation>Clique na imagem para adicionar um ponto à curva</translation>
    </message>
</context>
<context>
    <name>Adj_ExposureUIClass</name>
    <message>
        <source>Exposure</source>
        <translation>Exposição</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Deslocamento</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gama</translation>
    </message>
</context>
<context>
    <name>Adj_HueSaturationUIClass</name>
    <message>
        <source>Colorize</source>
        <translation>Colorir</translation>
    </message>
</context>
<context>
    <name>Adj_LUT3D_UIClass</name>
    <message>
        <source>LUTs</source>
        <translation>LUT</translation>
    </message>
    <message>
        <source>Export LUT</source>
        <translation>Exportar LUT</translation>
    </message>
    <message>
        <source>Import LUT</source>
        <translation>Importar LUT</translation>
    </message>
    <message>
        <source>Delete LUT</source>
        <translation>Eliminar LUT</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Criar</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Interpolation method</source>
        <translation>Método de interpolação</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Método</translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation>Trilinear</translation>
    </message>
    <message>
        <source>Tetrahedral</source>
        <translation>Tetraédrica</translation>
    </message>
</context>
<context>
    <name>Adj_LevelsUIClass</name>
    <message>
        <source>Auto</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Opções...</translation>
    </message>
    <message>
        <source>Sample in image to set black point</source>
        <translation>Clique na imagem para definir o ponto preto</translation>
    </message>
    <message>
        <source>Sample in image to set gray point</source>
        <translation>Clique na imagem para definir o ponto cinzento</translation>
    </message>
    <message>
        <source>Sample in image to set white point</source>
        <translation>Clique na imagem para definir o ponto branco</translation>
    </message>
    <message>
        <source>Input levels</source>
        <translation>Níveis de entrada</translation>
    </message>
    <message>
        <source>Output levels</source>
        <translation>Níveis de saída</translation>
    </message>
</context>
<context>
    <name>Adj_PosterizeUIClass</name>
    <message>
        <source>Levels</source>
        <translation>Níveis</translation>
    </message>
</context>
<context>
    <name>Adj_ThresholdUIClass</name>
    <message>
        <source>Threshold</source>
        <translation>Limiar</translation>
    </message>
</context>
<context>
    <name>Adj_VibranceSaturationUIClass</name>
    <message>
        <source>Vibrance</source>
        <translation>Vibração</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturação</translation>
    </message>
</context>
<context>
    <name>ColorBalance</name>
    <message>
        <source>Shadows</source>
        <translation>Sombras</translation>
    </message>
    <message>
        <source>Midtones</source>
        <translation>Meios-tons</translation>
    </message>
    <message>
        <source>Highlights</source>
        <translation>Realces</translation>
    </message>
    <message>
        <source>Preserve Luminocity</source>
        <translation>Preservar luminosidade</translation>
    </message>
    <message>
        <source>Cyan Red</source>
        <translation>Ciano – Vermelho</translation>
    </message>
    <message>
        <source>Green Magenta</source>
        <translation>Verde – Magenta</translation>
    </message>
    <message>
        <source>Magenta Green</source>
        <translation>Magenta – Verde</translation>
    </message>
    <message>
        <source>Blue Yellow</source>
        <translation>Azul – Amarelo</translation>
    </message>
    <message>
        <source>Yellow Blue</source>
        <translation>Amarelo – Azul</translation>
    </message>
</context>
<context>
    <name>ColorOverlayUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Modo de mistura</translation>
    </message>
    <message>
        <source>Color Overlay</source>
        <translation>Sobreposição de cor</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cor&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Clique na amostra para escolher a cor.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinição</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
</context>
<context>
    <name>ColorStrokeUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Modo de mistura</translation>
    </message>
    <message>
        <source>Color Stroke</source>
        <translation>Traçado de cor</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cor&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Clique na amostra para escolher a cor.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinição</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posição</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Suavizar</translation>
    </message>
</context>
<context>
    <name>DropShadowUIClass</name>
    <message>
        <source>Angle</source>
        <translation>Ângulo</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Modo de mistura</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cor&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Clique na amostra para escolher a cor.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinição</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distância</translation>
    </message>
    <message>
        <source>Drop Shadow</source>
        <translation>Sombra projetada</translation>
    </message>
    <message>
        <source>Layer Knocks Out</source>
        <translation>A camada recorta a sombra projetada</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Expansão</translation>
    </message>
</context>
<context>
    <name>EmbossUIClass</name>
    <message>
        <source>Up</source>
        <translation>Para cima</translation>
    </message>
    <message>
        <source>Layer appears to extrude</source>
        <translation>A camada parece saliente</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Para baixo</translation>
    </message>
    <message>
        <source>Layer appears to recede</source>
        <translation>A camada parece afundada</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>Relevo</translation>
    </message>
    <message>
        <source>Highlight Mode</source>
        <translation>Modo de realce</translation>
    </message>
    <message>
        <source>Highlight Opacity</source>
        <translation>Opacidade do realce</translation>
    </message>
    <message>
        <source>Shadow Mode</source>
        <translation>Modo de sombra</translation>
    </message>
    <message>
        <source>Shadow Opacity</source>
        <translation>Opacidade da sombra</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cor&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Clique na amostra para escolher a cor.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinição</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ângulo</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Borda</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Profundidade</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direção</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posição</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Suavizar</translation>
    </message>
</context>
<context>
    <name>GradientMapNoise</name>
    <message>
        <source>A:</source>
        <translation>A:</translation>
    </message>
    <message>
        <source>B:</source>
        <translation>B:</translation>
    </message>
    <message>
        <source>G:</source>
        <translation>G:</translation>
    </message>
    <message>
        <source>H:</source>
        <translation>H:</translation>
    </message>
    <message>
        <source>L:</source>
        <translation>L:</translation>
    </message>
    <message>
        <source>R:</source>
        <translation>R:</translation>
    </message>
    <message>
        <source>S:</source>
        <translation>S:</translation>
    </message>
    <message>
        <source>Color model</source>
        <translation>Modelo de cor</translation>
    </message>
    <message>
        <source>Roughness</source>
        <translation>Aspereza</translation>
    </message>
    <message>
        <source>Random Seed</source>
        <translation>Semente aleatória</translation>
    </message>
    <message>
        <source>Dithering</source>
        <translation>Pontilhado</translation>
    </message>
    <message>
        <source>Add transparency</source>
        <translation>Adicionar transparência</translation>
    </message>
    <message>
        <source>HSB</source>
        <translation>HSB</translation>
    </message>
    <message>
        <source>LAB</source>
        <translation>Lab</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
</context>
<context>
    <name>GradientMapSolid</name>
    <message>
        <source>Smoothness</source>
        <translation>Suavidade</translation>
    </message>
    <message>
        <source>Use alpha gradient</source>
        <translation>Usar gradiente alfa</translation>
    </message>
</context>
<context>
    <name>InnerGlowUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Modo de mistura</translation>
    </message>
    <message>
        <source>Choke</source>
        <translation>Reduzir</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cor&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Clique na amostra para escolher a cor.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinição</translation>
    </message>
    <message>
        <source>Inner Glow</source>
        <translation>Brilho interior</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Intervalo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
</context>
<context>
    <name>InnerShadowUIClass</name>
    <message>
        <source>Angle</source>
        <translation>Ângulo</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Modo de mistura</translation>
    </message>
    <message>
        <source>Choke</source>
        <translation>Reduzir</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cor&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Clique na amostra para escolher a cor.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinição</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distância</translation>
    </message>
    <message>
        <source>Inner Shadow</source>
        <translation>Sombra interior</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
</context>
<context>
    <name>LUT</name>
    <message>
        <source>Choose 3DLUT file</source>
        <translation>Escolha um ficheiro LUT 3D</translation>
    </message>
</context>
<context>
    <name>OuterGlowUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Modo de mistura</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cor&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Clique na amostra para escolher a cor.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinição</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Outer Glow</source>
        <translation>Brilho exterior</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Intervalo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Expansão</translation>
    </message>
</context>
<context>
    <name>SatinUIClass</name>
    <message>
        <source>Angle</source>
        <translation>Ângulo</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Modo de mistura</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cor&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Clique na amostra para escolher a cor.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinição</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distância</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Inverter</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Satin</source>
        <translation>Cetim</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
</context>
<context>
    <name>ToneChannels</name>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>CMYK</source>
        <translation>CMYK</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Cinzento</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Vermelho</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Ciano</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarelo</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Preto</translation>
    </message>
</context>
</TS>
