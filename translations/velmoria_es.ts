<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>CombinerUIClass</name>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Modo de fusión</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Opacidad del relleno</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canales</translation>
    </message>
    <message>
        <source>Blend If</source>
        <translation>Fusionar si</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>Esta capa</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>Capa subyacente</translation>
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
        <translation>Detener</translation>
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
        <translation>&amp;ayuda...</translation>
    </message>
    <message>
        <source>ZORPA web-site</source>
        <translation>Sitio web de ZORPA</translation>
    </message>
    <message>
        <source>About ZORPA</source>
        <translation>Acerca de ZORPA</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Preferencias...</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ejecutar</translation>
    </message>
    <message>
        <source>%1 home page...</source>
        <translation>Página de inicio de %1...</translation>
    </message>
    <message>
        <source>Batch processing...</source>
        <translation>Procesamiento por lotes...</translation>
    </message>
</context>
<context>
    <name>MacMenuBar</name>
    <message>
        <source>Load preset...</source>
        <translation>Cargar ajuste...</translation>
    </message>
    <message>
        <source>Save preset...</source>
        <translation>Guardar ajuste...</translation>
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
        <translation>Cargar los parámetros del efecto desde un archivo de ajustes</translation>
    </message>
    <message>
        <source>BTN_LOAD_PRESET_HINT</source>
        <translation>Carga los parámetros del efecto actual desde un archivo de ajustes.</translation>
    </message>
    <message>
        <source>Save the current frame parameters into preset file</source>
        <translation>Guardar los parámetros del efecto en un archivo de ajustes</translation>
    </message>
    <message>
        <source>BTN_SAVE_PRESET_HINT</source>
        <translation>Guarda los parámetros actuales del efecto en un archivo de ajustes.</translation>
    </message>
    <message>
        <source>Show Stroke</source>
        <translation>Mostrar trazo</translation>
    </message>
    <message>
        <source>BTN_SHOWSTROKES_HINT</source>
        <translation>Muestra u oculta los trazos del lápiz dibujados sobre la imagen.</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>btnRun HINT</source>
        <translation>Aplica el efecto actual a la imagen.</translation>
    </message>
    <message>
        <source>Frame Pack Manager</source>
        <translation>Gestor de paquetes de marcos</translation>
    </message>
    <message>
        <source>Excluded Stroke</source>
        <translation>Trazo excluido</translation>
    </message>
    <message>
        <source>BTN_MASK_REDPEN_HINT</source>
        <translation>Lápiz de máscara: pinte sobre las partes de la imagen que el efecto debe dejar fuera. Clic derecho en la imagen para el tamaño, el color y la opacidad del lápiz.</translation>
    </message>
    <message>
        <source>Pencil Eraser</source>
        <translation>Borrador</translation>
    </message>
    <message>
        <source>BTN_ERASETOOL_HINT</source>
        <translation>Borrador: quita trazos del lápiz de máscara. Clic derecho en la imagen para el tamaño del borrador.</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Antes</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Después</translation>
    </message>
    <message>
        <source>page_Rod Combo Categories Hint</source>
        <translation>Elige el grupo de efectos: marcos o efectos.</translation>
    </message>
    <message>
        <source>page_Rod Combo Tools Hint</source>
        <translation>Elige el efecto del grupo elegido.</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>Los ajustes del efecto actual; elegir uno aplica sus parámetros.</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>Guarda los parámetros actuales como ajuste con el nombre que elija.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>Elimina el ajuste elegido.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>Restablece los parámetros del ajuste elegido.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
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
        <translation>Voltear textura en vertical</translation>
    </message>
    <message>
        <source>classic Flip Texture Vertical Hint</source>
        <translation>Da la vuelta a la textura del marco de arriba abajo.</translation>
    </message>
    <message>
        <source>Mirror Texture to Align</source>
        <translation>Reflejar textura para alinear</translation>
    </message>
    <message>
        <source>classic Mirror Texture to Align Hint</source>
        <translation>Refleja la textura para que sus piezas se unan sin costuras en las esquinas.</translation>
    </message>
    <message>
        <source>Average Brightness</source>
        <translation>Brillo medio</translation>
    </message>
    <message>
        <source>classic Average Brightness Hint</source>
        <translation>Iguala el brillo de la textura a lo largo del marco.</translation>
    </message>
    <message>
        <source>classic Rotate90 Hint</source>
        <translation>Gira la textura 90 grados.</translation>
    </message>
    <message>
        <source>Rotate 90°</source>
        <translation>Girar 90°</translation>
    </message>
    <message>
        <source>classic Panel Texture Hint</source>
        <translation>La textura del marco: elija una de la biblioteca o cargue un archivo de imagen.</translation>
    </message>
    <message>
        <source>classic Frame Width Hint</source>
        <translation>Ancho del marco.</translation>
    </message>
    <message>
        <source>Frame Width</source>
        <translation>Ancho del marco</translation>
    </message>
    <message>
        <source>classic Texture Brightness Hint</source>
        <translation>Brillo de la textura del marco.</translation>
    </message>
    <message>
        <source>Texture Brightness</source>
        <translation>Brillo de la textura</translation>
    </message>
    <message>
        <source>classic Outer Placing Hint</source>
        <translation>Coloca el marco alrededor de la imagen en lugar de sobre sus bordes; la imagen crece.</translation>
    </message>
    <message>
        <source>Outer Placing</source>
        <translation>Colocación exterior</translation>
    </message>
    <message>
        <source>classic Scale Image to Frame Hint</source>
        <translation>Reduce la imagen para que quepa entera dentro del marco.</translation>
    </message>
    <message>
        <source>Scale Image to Frame</source>
        <translation>Ajustar imagen al marco</translation>
    </message>
    <message>
        <source>classic 3D Use3D Hint</source>
        <translation>Da al marco un aspecto biselado y en relieve.</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>classic 3D Light Hint</source>
        <translation>Dirección de la luz que cae sobre el bisel.</translation>
    </message>
    <message>
        <source>classic 3D Contrast Hint</source>
        <translation>Contraste de luz y sombra en el bisel.</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contr.</translation>
    </message>
    <message>
        <source>classic 3D Convexity Hint</source>
        <translation>Lo redondeada que parece la superficie del marco.</translation>
    </message>
    <message>
        <source>Surface Convexity</source>
        <translation>Relieve</translation>
    </message>
    <message>
        <source>classic 3D BevelWidth Hint</source>
        <translation>Ancho del borde biselado.</translation>
    </message>
    <message>
        <source>Bevel Width</source>
        <translation>Bisel</translation>
    </message>
    <message>
        <source>page_Object Flip Texture Vertical Hint</source>
        <translation>Da la vuelta al patrón de arriba abajo.</translation>
    </message>
    <message>
        <source>Flip Texture Horizontal</source>
        <translation>Voltear textura en horizontal</translation>
    </message>
    <message>
        <source>page_Object Flip Texture Horizontal Hint</source>
        <translation>Da la vuelta al patrón de izquierda a derecha.</translation>
    </message>
    <message>
        <source>Tumble Texture in Corners</source>
        <translation>Girar textura en las esquinas</translation>
    </message>
    <message>
        <source>page_Object Tumble Texture in Corner Hint</source>
        <translation>Gira las piezas del patrón en las esquinas.</translation>
    </message>
    <message>
        <source>Tumble Texture</source>
        <translation>Girar textura</translation>
    </message>
    <message>
        <source>page_Object Tumble TextureHint</source>
        <translation>Gira las piezas del patrón a lo largo de los lados.</translation>
    </message>
    <message>
        <source>page_Object Panel Texture Hint</source>
        <translation>El patrón del marco: elija uno de la biblioteca o cargue un archivo de imagen.</translation>
    </message>
    <message>
        <source>page_Object Frame Width Hint</source>
        <translation>Ancho del marco.</translation>
    </message>
    <message>
        <source>page_Object Texture Brightness Hint</source>
        <translation>Brillo del patrón.</translation>
    </message>
    <message>
        <source>page_Object Scale Image to Frame Hint</source>
        <translation>Reduce la imagen para que quepa entera dentro del marco.</translation>
    </message>
    <message>
        <source>page_Object Transparent Hint</source>
        <translation>Deja transparentes los huecos entre las piezas del patrón.</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transp.</translation>
    </message>
    <message>
        <source>page_Object Frame Color Hint</source>
        <translation>Color de los huecos entre las piezas del patrón.</translation>
    </message>
    <message>
        <source>Frame Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>page_Object</source>
        <translation>Haga clic para elegir el color.</translation>
    </message>
    <message>
        <source>page_Object Random Texture Hint</source>
        <translation>Coloca las piezas del patrón al azar.</translation>
    </message>
    <message>
        <source>Random Texture</source>
        <translation>Al azar</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>page_Object Random Seed Hint</source>
        <translation>Valor inicial de la colocación aleatoria; otro valor da otra disposición.</translation>
    </message>
    <message>
        <source>Random Seed</source>
        <translation>Semilla aleatoria</translation>
    </message>
    <message>
        <source>page_Stroke Frame Color Hint</source>
        <translation>Color de las pinceladas.</translation>
    </message>
    <message>
        <source>page_Stroke MainColor hint</source>
        <translation>Haga clic para elegir el color de los trazos.</translation>
    </message>
    <message>
        <source>page_Stroke Transparent Hint</source>
        <translation>Hace el marco transparente en lugar de coloreado.</translation>
    </message>
    <message>
        <source>page_Stroke Frame Width Hint</source>
        <translation>Ancho del marco.</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Width Hint</source>
        <translation>Ancho de cada trazo.</translation>
    </message>
    <message>
        <source>Stroke Width</source>
        <translation>Ancho del trazo</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Count Hint</source>
        <translation>Número de trazos.</translation>
    </message>
    <message>
        <source>Stroke Count</source>
        <translation>Número de trazos</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Length Hint</source>
        <translation>Longitud de los trazos.</translation>
    </message>
    <message>
        <source>Stroke Length</source>
        <translation>Longitud del trazo</translation>
    </message>
    <message>
        <source>page_Stroke Randon Seed Hint</source>
        <translation>Valor inicial de los trazos aleatorios; otro valor da otro marco.</translation>
    </message>
    <message>
        <source>page_RStroke Frame Color Hint</source>
        <translation>Color del marco rayado.</translation>
    </message>
    <message>
        <source>page_RStroke MainColor Hint</source>
        <translation>Haga clic para elegir el color del marco.</translation>
    </message>
    <message>
        <source>page_RStroke Transparent Hint</source>
        <translation>Hace el marco transparente en lugar de coloreado.</translation>
    </message>
    <message>
        <source>page_RStroke Frame Width Hint</source>
        <translation>Ancho del marco.</translation>
    </message>
    <message>
        <source>page_RStroke Border Width Hint</source>
        <translation>Ancho del borde liso dentro de los arañazos.</translation>
    </message>
    <message>
        <source>Border Width</source>
        <translation>Ancho del borde</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Width hint</source>
        <translation>Ancho de cada arañazo.</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Count Hint</source>
        <translation>Número de arañazos.</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Length Hint</source>
        <translation>Longitud de los arañazos.</translation>
    </message>
    <message>
        <source>page_RStroke Random Seed Hint</source>
        <translation>Valor inicial de los arañazos aleatorios; otro valor da otro marco.</translation>
    </message>
    <message>
        <source>page_Corner BackGround Color Hint</source>
        <translation>Color que se ve bajo la página doblada.</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Color de fondo</translation>
    </message>
    <message>
        <source>page_Corner MainColorBase Hint</source>
        <translation>Haga clic para elegir el color de fondo.</translation>
    </message>
    <message>
        <source>page_Corner Transparent Hint</source>
        <translation>Deja transparente el fondo bajo el doblez.</translation>
    </message>
    <message>
        <source>page_Corner Curl Color Hint</source>
        <translation>Color del reverso de la página doblada.</translation>
    </message>
    <message>
        <source>Curl Color</source>
        <translation>Color del doblez</translation>
    </message>
    <message>
        <source>page_Corner cornerColorSide hint</source>
        <translation>Haga clic para elegir el color del doblez.</translation>
    </message>
    <message>
        <source>page_Corner Torsion Hint</source>
        <translation>Lo apretado que está el rollo de la página.</translation>
    </message>
    <message>
        <source>Torsion</source>
        <translation>Torsión</translation>
    </message>
    <message>
        <source>page_Corner Obliquity hint</source>
        <translation>Ángulo de la línea de pliegue.</translation>
    </message>
    <message>
        <source>Obliquity</source>
        <translation>Oblicuidad</translation>
    </message>
    <message>
        <source>page_Corner cornerSloppin hint</source>
        <translation>Arrastre para fijar la dirección y el tamaño del doblez.</translation>
    </message>
    <message>
        <source>page_Corner Gradient Hint</source>
        <translation>Intensidad del sombreado en el doblez.</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Degradado</translation>
    </message>
    <message>
        <source>page_Square Transparent Hint</source>
        <translation>Deja transparente el espacio entre los cuadrados.</translation>
    </message>
    <message>
        <source>page_Square Color Gradient Hint</source>
        <translation>Cuánto se desvanecen los colores de los cuadrados hacia la imagen.</translation>
    </message>
    <message>
        <source>Color Gradient</source>
        <translation>Degradado de color</translation>
    </message>
    <message>
        <source>page_Square Outer Frame Hint</source>
        <translation>Los cuadrados del marco exterior.</translation>
    </message>
    <message>
        <source>Outer Frame</source>
        <translation>Marco exterior</translation>
    </message>
    <message>
        <source>page_Square Square Color Hint</source>
        <translation>Color de los cuadrados.</translation>
    </message>
    <message>
        <source>Square Color</source>
        <translation>Color de los cuadrados</translation>
    </message>
    <message>
        <source>page_Square Main Color Hint</source>
        <translation>Haga clic para elegir el color de los cuadrados exteriores.</translation>
    </message>
    <message>
        <source>page_Square random Colors Hint</source>
        <translation>Da colores aleatorios a los cuadrados exteriores.</translation>
    </message>
    <message>
        <source>Random Colors</source>
        <translation>Colores aleatorios</translation>
    </message>
    <message>
        <source>page_Square Outer Frame Width Hint</source>
        <translation>Ancho del marco exterior.</translation>
    </message>
    <message>
        <source>Outer Frame Width</source>
        <translation>Ancho exterior</translation>
    </message>
    <message>
        <source>page_Square Square Cont Hint</source>
        <translation>Número de cuadrados del marco exterior.</translation>
    </message>
    <message>
        <source>Square Count</source>
        <translation>Número de cuadrados</translation>
    </message>
    <message>
        <source>page_Square Inner Frame Hint</source>
        <translation>Los cuadrados del marco interior.</translation>
    </message>
    <message>
        <source>Inner Frame</source>
        <translation>Marco interior</translation>
    </message>
    <message>
        <source>page_Square Squarw Color Hint</source>
        <translation>Color de los cuadrados interiores.</translation>
    </message>
    <message>
        <source>page_Square Random Colors hint</source>
        <translation>Da colores aleatorios a los cuadrados interiores.</translation>
    </message>
    <message>
        <source>page_Square Inner Frame Width Hint</source>
        <translation>Ancho del marco interior.</translation>
    </message>
    <message>
        <source>Inner Frame Width</source>
        <translation>Ancho interior</translation>
    </message>
    <message>
        <source>page_Square Max Square Count Hint</source>
        <translation>Número máximo de cuadrados del marco interior.</translation>
    </message>
    <message>
        <source>Max Square Count</source>
        <translation>Máx. cuadrados</translation>
    </message>
    <message>
        <source>page_Square Random Seed</source>
        <translation>Valor inicial de los cuadrados aleatorios; otro valor da otro marco.</translation>
    </message>
    <message>
        <source>page_Torn Frame Color Hint</source>
        <translation>Color del marco rasgado.</translation>
    </message>
    <message>
        <source>page_Torn MainColor Hint</source>
        <translation>Haga clic para elegir el color del marco.</translation>
    </message>
    <message>
        <source>page_Torn Transparent Hint</source>
        <translation>Hace el marco transparente en lugar de coloreado.</translation>
    </message>
    <message>
        <source>page_Torn Frame Width Hint</source>
        <translation>Ancho del marco.</translation>
    </message>
    <message>
        <source>page_Torn Merge Level Hint</source>
        <translation>Cuánto se funde el borde rasgado con la imagen.</translation>
    </message>
    <message>
        <source>Merge Level</source>
        <translation>Nivel de fusión</translation>
    </message>
    <message>
        <source>page_Torn Random Seed Hint</source>
        <translation>Valor inicial del borde aleatorio; otro valor da otro borde.</translation>
    </message>
    <message>
        <source>page_Torn EdgeColor Hint</source>
        <translation>Color de la línea del borde rasgado.</translation>
    </message>
    <message>
        <source>Edge Color</source>
        <translation>Color del borde</translation>
    </message>
    <message>
        <source>page_Torn EdgeColor Apply Hint</source>
        <translation>Intensidad con que se aplica el color del borde.</translation>
    </message>
    <message>
        <source>Edge Color Apply</source>
        <translation>Aplicar color del borde</translation>
    </message>
    <message>
        <source>page_Rod Frame Color hint</source>
        <translation>Color del marco pulverizado.</translation>
    </message>
    <message>
        <source>page_Rod Main Color Hint</source>
        <translation>Haga clic para elegir el color del spray.</translation>
    </message>
    <message>
        <source>page_Rod Transparent hint</source>
        <translation>Hace el marco transparente en lugar de coloreado.</translation>
    </message>
    <message>
        <source>page_Rod Frame Width Hint</source>
        <translation>Ancho del marco.</translation>
    </message>
    <message>
        <source>page_Rod Density Hint</source>
        <translation>Densidad del spray.</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Densidad</translation>
    </message>
    <message>
        <source>page_Rod Random Seed Hint</source>
        <translation>Valor inicial del spray aleatorio; otro valor da otro marco.</translation>
    </message>
    <message>
        <source>Max Size X</source>
        <translation>Tamaño máx. X</translation>
    </message>
    <message>
        <source>Max Size Y</source>
        <translation>Tamaño máx. Y</translation>
    </message>
    <message>
        <source>Reverse Stroke</source>
        <translation>Invertir trazo</translation>
    </message>
    <message>
        <source>page_Soft frame color hint</source>
        <translation>Color del marco.</translation>
    </message>
    <message>
        <source>page_Soft main color hint</source>
        <translation>Haga clic para elegir el color del marco.</translation>
    </message>
    <message>
        <source>page_Soft transparent hint</source>
        <translation>Hace el marco transparente en lugar de coloreado.</translation>
    </message>
    <message>
        <source>page_Soft frame width hint</source>
        <translation>Ancho del marco.</translation>
    </message>
    <message>
        <source>page_Soft frame Type hint</source>
        <translation>La forma del marco artístico.</translation>
    </message>
    <message>
        <source>Frame Type</source>
        <translation>Tipo de marco</translation>
    </message>
    <message>
        <source>page_Soft softTypeCombo Hint</source>
        <translation>Elige la forma del marco artístico.</translation>
    </message>
    <message>
        <source>page_Soft Inverse gradient Hint</source>
        <translation>Invierte el sentido del desvanecido.</translation>
    </message>
    <message>
        <source>Inverse Gradient</source>
        <translation>Invertir degradado</translation>
    </message>
    <message>
        <source>page_Soft SubFrame Count</source>
        <translation>Número de marcos interiores.</translation>
    </message>
    <message>
        <source>SubFrame Count</source>
        <translation>Número de submarcos</translation>
    </message>
    <message>
        <source>page_Soft Circle Radius Hint</source>
        <translation>Radio de los círculos del marco.</translation>
    </message>
    <message>
        <source>Circle Radius</source>
        <translation>Radio del círculo</translation>
    </message>
    <message>
        <source>iceSymmetric_HINT</source>
        <translation>Hace crecer la escarcha igual en los lados opuestos.</translation>
    </message>
    <message>
        <source>Symmetric</source>
        <translation>Simétrico</translation>
    </message>
    <message>
        <source>page_Ice Frame Color Hint</source>
        <translation>Color del hielo.</translation>
    </message>
    <message>
        <source>Ice Color</source>
        <translation>Color del hielo</translation>
    </message>
    <message>
        <source>page_Ice</source>
        <translation>Haga clic para elegir el color del hielo.</translation>
    </message>
    <message>
        <source>iceWidth_HINT</source>
        <translation>Ancho del borde escarchado.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Pattern_HINT</source>
        <translation>Lo fino que es el dibujo del hielo.</translation>
    </message>
    <message>
        <source>Ice</source>
        <translation>Hielo</translation>
    </message>
    <message>
        <source>Dissolving_HINT</source>
        <translation>Cuánto se funde el hielo con la imagen.</translation>
    </message>
    <message>
        <source>Dissolving</source>
        <translation>Disolución</translation>
    </message>
    <message>
        <source>iceDensity_HINT</source>
        <translation>Densidad de los cristales de hielo.</translation>
    </message>
    <message>
        <source>Ice Density</source>
        <translation>Densidad del hielo</translation>
    </message>
    <message>
        <source>Voluminosity_HINT</source>
        <translation>Profundidad de la sombra que da grosor al hielo.</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Sombra</translation>
    </message>
    <message>
        <source>Homogeneity_HINT</source>
        <translation>Lo uniforme que es la capa de hielo.</translation>
    </message>
    <message>
        <source>Homogeneity</source>
        <translation>Homogeneidad</translation>
    </message>
    <message>
        <source>iceSeed_HINT</source>
        <translation>Valor inicial del dibujo de hielo aleatorio; otro valor da otro dibujo.</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Patrón</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Marco</translation>
    </message>
    <message>
        <source>page_Blur Frame Width Hint</source>
        <translation>Ancho del marco desenfocado.</translation>
    </message>
    <message>
        <source>page_Blur blurRadius Hint</source>
        <translation>Intensidad del desenfoque en el marco.</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Desenfoque</translation>
    </message>
    <message>
        <source>page_Blur Frame Color Hint</source>
        <translation>Color superpuesto al marco desenfocado.</translation>
    </message>
    <message>
        <source>Overlay Color</source>
        <translation>Color de superposición</translation>
    </message>
    <message>
        <source>page_Blur</source>
        <translation>Haga clic para elegir el color.</translation>
    </message>
    <message>
        <source>page_Blur Opacity Hint</source>
        <translation>Opacidad del color superpuesto.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Boundary Line</source>
        <translation>Línea de borde</translation>
    </message>
    <message>
        <source>page_Blur Line Color Hint</source>
        <translation>Color de la línea entre el marco y la imagen.</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>page_Blur Line Width Hint</source>
        <translation>Ancho de la línea de borde en píxeles.</translation>
    </message>
    <message>
        <source>Width in pixels</source>
        <translation>Ancho en píxeles</translation>
    </message>
    <message>
        <source>page_Blur No Scale Hint</source>
        <translation>Mantiene el tamaño de la imagen.</translation>
    </message>
    <message>
        <source>No Scale</source>
        <translation>Sin escalar</translation>
    </message>
    <message>
        <source>page_Blur Keep Image Hint</source>
        <translation>Ajusta la imagen al marco conservando sus proporciones.</translation>
    </message>
    <message>
        <source>Keep Image Ratio</source>
        <translation>Proporción de la imagen</translation>
    </message>
    <message>
        <source>page_Blur Keep Border Hint</source>
        <translation>Ajusta la imagen para que el borde conserve sus proporciones.</translation>
    </message>
    <message>
        <source>Keep Border Ratio</source>
        <translation>Proporción del borde</translation>
    </message>
    <message>
        <source>Inner Image Shift</source>
        <translation>Desplazamiento de la imagen interior</translation>
    </message>
    <message>
        <source>page_Blur Shift Horiz Hint</source>
        <translation>Mueve la imagen interior a la izquierda o a la derecha.</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>page_Blur Shift Vert Hint</source>
        <translation>Mueve la imagen interior hacia arriba o hacia abajo.</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Texture Area</source>
        <translation>Área de la textura</translation>
    </message>
    <message>
        <source>page_Face Texture Scale Hint</source>
        <translation>Tamaño de la textura sobre la imagen.</translation>
    </message>
    <message>
        <source>Texture Scale</source>
        <translation>Escala de la textura</translation>
    </message>
    <message>
        <source>page_Face Texture Hint</source>
        <translation>La textura: elija una de la biblioteca o cargue un archivo de imagen.</translation>
    </message>
    <message>
        <source>page_Face Simple Mosaic</source>
        <translation>Repite la textura una junto a otra.</translation>
    </message>
    <message>
        <source>Simple Mosaic</source>
        <translation>Mosaico</translation>
    </message>
    <message>
        <source>page_Face Mirror Mosaic</source>
        <translation>Repite la textura reflejada, sin costuras visibles.</translation>
    </message>
    <message>
        <source>Mirror Mosaic</source>
        <translation>Espejado</translation>
    </message>
    <message>
        <source>page_Face Texture Generation</source>
        <translation>Genera una textura sin costuras a partir de la elegida.</translation>
    </message>
    <message>
        <source>Texture Generation</source>
        <translation>Generar textura</translation>
    </message>
    <message>
        <source>Underlayer</source>
        <translation>Capa inferior</translation>
    </message>
    <message>
        <source>page_Face facePointS hint</source>
        <translation>Dirección de la luz sobre el relieve de la textura.</translation>
    </message>
    <message>
        <source>page_Face Brightness Hint</source>
        <translation>Brillo de la capa inferior.</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>page_Face Contrast Hint</source>
        <translation>Contraste del relieve de la textura.</translation>
    </message>
    <message>
        <source>Contrast </source>
        <translation>Contr.</translation>
    </message>
    <message>
        <source>page_Face Contrast Degree Hint</source>
        <translation>Lo rápido que sube el contraste.</translation>
    </message>
    <message>
        <source>Contrast Degree</source>
        <translation>Intensidad</translation>
    </message>
    <message>
        <source>faceDistortian_2_HINT</source>
        <translation>Cuánto deforma la imagen el relieve de la textura.</translation>
    </message>
    <message>
        <source>Distortian</source>
        <translation>Distorsión</translation>
    </message>
    <message>
        <source>HINT Colors</source>
        <comment>page Glamour</comment>
        <translation>Los colores del brillo glamour; haga clic en uno para cambiarlo.</translation>
    </message>
    <message>
        <source>Colors</source>
        <comment>page Glamour</comment>
        <translation>Colores</translation>
    </message>
    <message>
        <source>Parameters</source>
        <comment>page Glamour</comment>
        <translation>Parámetros</translation>
    </message>
    <message>
        <source>HINT Threshold</source>
        <comment>page Glamour</comment>
        <translation>Brillo a partir del cual empieza el resplandor.</translation>
    </message>
    <message>
        <source>Threshold</source>
        <comment>Portreiture</comment>
        <translation>Umbral</translation>
    </message>
    <message>
        <source>HINT Smoothness</source>
        <comment>page Glamour</comment>
        <translation>Lo suave que se alisa la imagen.</translation>
    </message>
    <message>
        <source>Smoothness</source>
        <comment>page Glamour</comment>
        <translation>Suavidad</translation>
    </message>
    <message>
        <source>Color Mixer</source>
        <translation>Mezclador de color</translation>
    </message>
    <message>
        <source>Color Mixer HINT</source>
        <comment>page Color Mixer</comment>
        <translation>Mezcla los canales de color en la imagen en grises.</translation>
    </message>
    <message>
        <source>Tint</source>
        <translation>Tinte</translation>
    </message>
    <message>
        <source>Tint HINT</source>
        <comment>page Color Mixer</comment>
        <translation>Tono e intensidad del tinte sobre la imagen en grises.</translation>
    </message>
    <message>
        <source>BW_PARAM_HINT</source>
        <comment>Black and White</comment>
        <translation>Intensidad general de la conversión.</translation>
    </message>
    <message>
        <source>Param</source>
        <comment>Black and White</comment>
        <translation>Parámetro</translation>
    </message>
    <message>
        <source>Color Shifter HINT</source>
        <comment>page ColorShift</comment>
        <translation>Elija un rango de colores y arrastre para desplazar su tono.</translation>
    </message>
    <message>
        <source>All Colors</source>
        <translation>Todos los colores</translation>
    </message>
    <message>
        <source>Saturation HINT</source>
        <comment>page ColorShift</comment>
        <translation>Saturación de los colores desplazados.</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturación</translation>
    </message>
    <message>
        <source>Lightness HINT</source>
        <comment>page ColorShift</comment>
        <translation>Luminosidad de los colores desplazados.</translation>
    </message>
    <message>
        <source>Lightness</source>
        <translation>Luminosidad</translation>
    </message>
    <message>
        <source>Matrix Red HINT</source>
        <translation>Cuánto de cada canal entra en el canal rojo.</translation>
    </message>
    <message>
        <source>Red</source>
        <comment>page Matrix</comment>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Matrix Green HINT</source>
        <translation>Cuánto de cada canal entra en el canal verde.</translation>
    </message>
    <message>
        <source>Green</source>
        <comment>page Matrix</comment>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Matrix Blue HINT</source>
        <translation>Cuánto de cada canal entra en el canal azul.</translation>
    </message>
    <message>
        <source>Blue</source>
        <comment>page Matrix</comment>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Colors</source>
        <comment>page_TwoKeys</comment>
        <translation>Colores</translation>
    </message>
    <message>
        <source>HINT Black</source>
        <comment>page_TwoKeys</comment>
        <translation>El color que toman los tonos oscuros de la imagen.</translation>
    </message>
    <message>
        <source>Black</source>
        <comment>page_TwoKeys</comment>
        <translation>Negro</translation>
    </message>
    <message>
        <source>HINT White</source>
        <comment>page_TwoKeys</comment>
        <translation>El color que toman los tonos claros de la imagen.</translation>
    </message>
    <message>
        <source>White</source>
        <comment>page_TwoKeys</comment>
        <translation>Blanco</translation>
    </message>
    <message>
        <source>Halftone_Posterize_HINT</source>
        <translation>Número de niveles de tono antes del semitono.</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Posterizar</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Cuadrícula</translation>
    </message>
    <message>
        <source>HT_Pattern</source>
        <translation>Patrón</translation>
    </message>
    <message>
        <source>Halftone_Step_HINT</source>
        <translation>Distancia entre los puntos del semitono.</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Paso</translation>
    </message>
    <message>
        <source>Halftone_Size_HINT</source>
        <translation>Tamaño de los puntos del semitono.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Halftone_Brightness_HINT</source>
        <translation>Brillo del resultado.</translation>
    </message>
    <message>
        <source>Halftone_Color_HINT</source>
        <translation>Imprime todos los puntos en un color fijo.</translation>
    </message>
    <message>
        <source>Fixed Color</source>
        <translation>Color fijo</translation>
    </message>
    <message>
        <source>halftoneColorPad_HINT</source>
        <translation>Haga clic para elegir el color de los puntos.</translation>
    </message>
    <message>
        <source>Partout</source>
        <translation>Paspartú</translation>
    </message>
    <message>
        <source>partoutFrameWidth_HINT</source>
        <translation>Ancho del paspartú alrededor de la imagen.</translation>
    </message>
    <message>
        <source>Frame Width Partout</source>
        <translation>Ancho del paspartú</translation>
    </message>
    <message>
        <source>partoutFrameColor_HINT</source>
        <translation>Haga clic para elegir el color del paspartú.</translation>
    </message>
    <message>
        <source>partoutShearWidth_HINT</source>
        <translation>Ancho del corte biselado del paspartú.</translation>
    </message>
    <message>
        <source>Shear Width</source>
        <translation>Ancho del corte</translation>
    </message>
    <message>
        <source>partoutShearColor_HINT</source>
        <translation>Haga clic para elegir el color del corte biselado.</translation>
    </message>
    <message>
        <source>partoutShearSlope_HINT</source>
        <translation>Si el corte biselado baja hacia fuera o hacia dentro.</translation>
    </message>
    <message>
        <source>Shear Slope</source>
        <translation>Inclinación del corte</translation>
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
        <translation>Intensidad de la luz y la sombra en el corte.</translation>
    </message>
    <message>
        <source>Shadow Play</source>
        <translation>Juego de sombras</translation>
    </message>
    <message>
        <source>partoutSunPoint_HINT</source>
        <translation>Dirección de la luz que cae sobre el paspartú.</translation>
    </message>
    <message>
        <source>partoutCornerSize_HINT</source>
        <translation>Tamaño de las esquinas cortadas de la abertura del paspartú.</translation>
    </message>
    <message>
        <source>Cutting Corners</source>
        <translation>Cortar esquinas</translation>
    </message>
    <message>
        <source>partoutCornerRounded_HINT</source>
        <translation>Redondea las esquinas de la abertura del paspartú.</translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation>Redondeado</translation>
    </message>
    <message>
        <source>partoutCornerFully_HINT</source>
        <translation>Redondea las esquinas por completo.</translation>
    </message>
    <message>
        <source>Fully</source>
        <translation>Completo</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Clásico</translation>
    </message>
    <message>
        <source>partoutAddClassic_HINT</source>
        <translation>Añade un marco clásico con textura alrededor del paspartú.</translation>
    </message>
    <message>
        <source>Add Classic Frame</source>
        <translation>Añadir marco clásico</translation>
    </message>
    <message>
        <source>vintageFrameColor_HINT</source>
        <translation>Color de la viñeta.</translation>
    </message>
    <message>
        <source>Frame Color</source>
        <comment>Vintage Frame</comment>
        <translation>Color</translation>
    </message>
    <message>
        <source>vintageTransparent_HINT</source>
        <translation>Hace la viñeta transparente en lugar de coloreada.</translation>
    </message>
    <message>
        <source>vintageSize_HINT</source>
        <translation>Tamaño de la viñeta.</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>Vintage Frame</comment>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>vintageOpacity_HINT</source>
        <translation>Opacidad de la viñeta.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <comment>Vintage Frame</comment>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>vintageShape_HINT</source>
        <translation>Forma de la viñeta, de redonda a rectangular.</translation>
    </message>
    <message>
        <source>Shape</source>
        <comment>Vintage Frame</comment>
        <translation>Forma</translation>
    </message>
    <message>
        <source>vintageSmooth_HINT</source>
        <translation>Lo suave que se funde la viñeta con la imagen.</translation>
    </message>
    <message>
        <source>Smooth Transition</source>
        <comment>Vintage Frame</comment>
        <translation>Transición suave</translation>
    </message>
    <message>
        <source>vintageOffset_HINT</source>
        <translation>Mueve el centro de la viñeta.</translation>
    </message>
    <message>
        <source>stripeStripeCount_HINT</source>
        <translation>Número de franjas.</translation>
    </message>
    <message>
        <source>Stripe Count</source>
        <translation>Número de franjas</translation>
    </message>
    <message>
        <source>stripeStripeSlope_HINT</source>
        <translation>Inclinación de las franjas.</translation>
    </message>
    <message>
        <source>Stripe Slope</source>
        <translation>Inclinación</translation>
    </message>
    <message>
        <source>stripeStripeBend_HINT</source>
        <translation>Cuánto se curvan las franjas.</translation>
    </message>
    <message>
        <source>Stripe Bend</source>
        <translation>Curvatura</translation>
    </message>
    <message>
        <source>stripeStartAlign_HINT</source>
        <translation>Dónde empieza la primera franja.</translation>
    </message>
    <message>
        <source>Start Stripe Align</source>
        <translation>Alinear inicio</translation>
    </message>
    <message>
        <source>stripeStartWidth_HINT</source>
        <translation>Ancho de la primera franja; marque la casilla para fijarlo.</translation>
    </message>
    <message>
        <source>Start Stripe Width</source>
        <translation>Ancho inicial</translation>
    </message>
    <message>
        <source>stripeSplitterWidth_HINT</source>
        <translation>Ancho de las líneas entre las franjas.</translation>
    </message>
    <message>
        <source>Splitter Width</source>
        <translation>Ancho del separador</translation>
    </message>
    <message>
        <source>stripeSplitterColor_HINT</source>
        <translation>Color de las líneas entre las franjas.</translation>
    </message>
    <message>
        <source>Splitter Color</source>
        <translation>Color del separador</translation>
    </message>
    <message>
        <source>To Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>stripeHueDelta_HINT</source>
        <translation>Cambio de tono de una franja a otra.</translation>
    </message>
    <message>
        <source>Hue (Delta)</source>
        <translation>Tono (delta)</translation>
    </message>
    <message>
        <source>stripeSatDelta_HINT</source>
        <translation>Cambio de saturación de una franja a otra.</translation>
    </message>
    <message>
        <source>Saturation (Delta)</source>
        <translation>Saturación (delta)</translation>
    </message>
    <message>
        <source>stripeLumDelta_HINT</source>
        <translation>Cambio de luminancia de una franja a otra.</translation>
    </message>
    <message>
        <source>Luminance (Delta)</source>
        <translation>Luminancia (delta)</translation>
    </message>
    <message>
        <source>stripeColorize_HINT</source>
        <translation>Tiñe las franjas de un solo color.</translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation>Colorear</translation>
    </message>
    <message>
        <source>stripeColor_HINT</source>
        <translation>Haga clic para elegir el tinte de las franjas.</translation>
    </message>
    <message>
        <source>To Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>RandomShape_HINT</source>
        <translation>Elige valores aleatorios para la forma de las franjas.</translation>
    </message>
    <message>
        <source>Random Shape</source>
        <comment>Button</comment>
        <translation>Forma aleatoria</translation>
    </message>
    <message>
        <source>RandomColors_HINT</source>
        <translation>Elige valores aleatorios para los colores de las franjas.</translation>
    </message>
    <message>
        <source>Random Colors</source>
        <comment>Button</comment>
        <translation>Colores aleatorios</translation>
    </message>
    <message>
        <source>Sundries</source>
        <translation>Varios</translation>
    </message>
    <message>
        <source>Channel Shifts</source>
        <translation>Desplazamientos de canal</translation>
    </message>
    <message>
        <source>Red shift_HINT</source>
        <translation>Desplazamiento del canal rojo.</translation>
    </message>
    <message>
        <source>Red shift</source>
        <translation>Desplazamiento rojo</translation>
    </message>
    <message>
        <source>Green shift_HINT</source>
        <translation>Desplazamiento del canal verde.</translation>
    </message>
    <message>
        <source>Green shift</source>
        <translation>Desplazamiento verde</translation>
    </message>
    <message>
        <source>Blue shift_HINT</source>
        <translation>Desplazamiento del canal azul.</translation>
    </message>
    <message>
        <source>Blue shift</source>
        <translation>Desplazamiento azul</translation>
    </message>
    <message>
        <source>Interlacing</source>
        <translation>Entrelazado</translation>
    </message>
    <message>
        <source>Interlacing method_HINT</source>
        <translation>Cómo se dibujan las líneas entrelazadas.</translation>
    </message>
    <message>
        <source>Interlacing method</source>
        <translation>Método de entrelazado</translation>
    </message>
    <message>
        <source>Interlacing step_HINT</source>
        <translation>Distancia entre las líneas entrelazadas.</translation>
    </message>
    <message>
        <source>Interlacing step</source>
        <translation>Paso del entrelazado</translation>
    </message>
    <message>
        <source>Interlacing contrast_HINT</source>
        <translation>Contraste de las líneas entrelazadas.</translation>
    </message>
    <message>
        <source>Interlacing contrast</source>
        <translation>Contraste del entrelazado</translation>
    </message>
    <message>
        <source>Interlacing opacity_HINT</source>
        <translation>Opacidad de las líneas entrelazadas.</translation>
    </message>
    <message>
        <source>Interlacing opacity</source>
        <translation>Opacidad del entrelazado</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Ruido</translation>
    </message>
    <message>
        <source>Noise opacity_HINT</source>
        <translation>Opacidad del ruido.</translation>
    </message>
    <message>
        <source>Noise opacity</source>
        <translation>Opacidad del ruido</translation>
    </message>
    <message>
        <source>Shift and Stretches</source>
        <translation>Desplazamientos y estiramientos</translation>
    </message>
    <message>
        <source>Min/Max Height_HINT</source>
        <translation>Altura mínima y máxima de los bloques desplazados.</translation>
    </message>
    <message>
        <source>Min/Max Height</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Min/Max Width_HINT</source>
        <translation>Ancho mínimo y máximo de los bloques desplazados.</translation>
    </message>
    <message>
        <source>Min/Max Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Coef Shifts_HINT</source>
        <translation>Intensidad de los desplazamientos de bloques.</translation>
    </message>
    <message>
        <source>Coef Shifts</source>
        <translation>Coef. desplaz.</translation>
    </message>
    <message>
        <source>Simple Shifts Density_HINT</source>
        <translation>Cuántos bloques se desplazan.</translation>
    </message>
    <message>
        <source>Simple Shifts Density</source>
        <translation>Densidad simples</translation>
    </message>
    <message>
        <source>Simple Stretches Density_HINT</source>
        <translation>Cuántos bloques se estiran.</translation>
    </message>
    <message>
        <source>Simple Stretches Density</source>
        <translation>Densidad estiram.</translation>
    </message>
    <message>
        <source>Min/Max Stretches_HINT</source>
        <translation>Estiramiento mínimo y máximo de los bloques.</translation>
    </message>
    <message>
        <source>Min/Max Stretches</source>
        <translation>Estiram. mín/máx</translation>
    </message>
    <message>
        <source>Inverse Shifts Density_HINT</source>
        <translation>Cuántos bloques se desplazan con colores invertidos.</translation>
    </message>
    <message>
        <source>Inverse Shifts Density</source>
        <translation>Densidad inversos</translation>
    </message>
    <message>
        <source>Inverse Image_HINT</source>
        <translation>Invierte los colores de toda la imagen.</translation>
    </message>
    <message>
        <source>Inverse Image</source>
        <translation>Invertir imagen</translation>
    </message>
    <message>
        <source>Random Seed_HINT</source>
        <translation>Elige un nuevo valor inicial aleatorio para el patrón glitch.</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>Devuelve cada parámetro del efecto actual a su valor predeterminado.</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Restablecer la configuración predeterminada</translation>
    </message>
    <message>
        <source>Pen Settings</source>
        <translation>Ajustes del lápiz</translation>
    </message>
    <message>
        <source>Pen Size_HINT</source>
        <comment>page Focus</comment>
        <translation>Tamaño del lápiz de máscara.</translation>
    </message>
    <message>
        <source>Pen Size</source>
        <translation>Tamaño del lápiz</translation>
    </message>
    <message>
        <source>Filled with color_HINT</source>
        <translation>Muestra la zona enmascarada rellena con el color de al lado.</translation>
    </message>
    <message>
        <source>Filled with color</source>
        <translation>Relleno de color</translation>
    </message>
    <message>
        <source>Chess field_HINT</source>
        <translation>Muestra la zona enmascarada como un tablero de ajedrez.</translation>
    </message>
    <message>
        <source>&quot;Chess field&quot;</source>
        <translation>«Tablero de ajedrez»</translation>
    </message>
    <message>
        <source>Opacity_HINT</source>
        <comment>PenParam</comment>
        <translation>Opacidad de la máscara mostrada sobre la imagen.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <comment>PenParam</comment>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>This mode not support by batching</source>
        <translation>Este modo no admite el procesamiento por lotes</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>Frames Packs</source>
        <translation>Paquetes de marcos</translation>
    </message>
    <message>
        <source>Clip photo by central area</source>
        <translation>Recortar la foto por la zona central</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Quitar los seleccionados</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Quitar todos</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Bajar</translation>
    </message>
    <message>
        <source>Selected rows will be removed, are you sure ?</source>
        <translation>Se quitarán las filas seleccionadas. ¿Está seguro?</translation>
    </message>
    <message>
        <source>All rows will be removed, are you sure ?</source>
        <translation>Se quitarán todas las filas. ¿Está seguro?</translation>
    </message>
    <message>
        <source>User presets</source>
        <translation>Ajustes del usuario</translation>
    </message>
    <message>
        <source>The batch applies the saved preset chosen here, not the unsaved changes in the window (&quot;%1&quot;): save them as a preset to apply them.</source>
        <translation>El proceso por lotes aplica el ajuste preestablecido guardado elegido aquí, no los cambios sin guardar de la ventana («%1»): guárdelos como ajuste preestablecido para aplicarlos.</translation>
    </message>
    <message>
        <source>The batch applies the saved preset chosen here.</source>
        <translation>El proceso por lotes aplica el ajuste preestablecido guardado elegido aquí.</translation>
    </message>
    <message>
        <source>page_Holes FramePreview</source>
        <translation>page_Holes FramePreview</translation>
    </message>
</context>
<context>
    <name>WorkSpace</name>
    <message>
        <source>Guidelines Dialog...</source>
        <translation>Diálogo de guías...</translation>
    </message>
    <message>
        <source>GuidelinesDlg_HINT</source>
        <translation>Enumera las guías y las añade, cambia o elimina por su posición y ángulo.</translation>
    </message>
    <message>
        <source>Guideline Delete</source>
        <translation>Eliminar guía</translation>
    </message>
    <message>
        <source>GuidelineDelete_HINT</source>
        <translation>Elimina la guía bajo el puntero.</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Quitar guías</translation>
    </message>
    <message>
        <source>ClearGuidelines_HINT</source>
        <translation>Quita todas las guías del documento.</translation>
    </message>
    <message>
        <source>Lock Guidelines</source>
        <translation>Bloquear guías</translation>
    </message>
    <message>
        <source>LockGuidelines_HINT</source>
        <translation>Bloquea las guías para que no se puedan mover ni eliminar.</translation>
    </message>
</context>
<context>
    <name>ZipLibrary</name>
    <message>
        <source>1-Antique</source>
        <translation>Antiguo</translation>
    </message>
    <message>
        <source>2-Wood</source>
        <translation>Madera</translation>
    </message>
    <message>
        <source>3-Stone</source>
        <translation>Piedra</translation>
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
        <translation>Corazones</translation>
    </message>
    <message>
        <source>2-Happy Birthday</source>
        <translation>Feliz cumpleaños</translation>
    </message>
    <message>
        <source>3-Flowers</source>
        <translation>Flores</translation>
    </message>
    <message>
        <source>4-Stars</source>
        <translation>Estrellas</translation>
    </message>
    <message>
        <source>5-Winter</source>
        <translation>Invierno</translation>
    </message>
    <message>
        <source>6-Shapes</source>
        <translation>Formas</translation>
    </message>
    <message>
        <source>3-Surface</source>
        <translation>Superficie</translation>
    </message>
    <message>
        <source>&lt;Custom&gt;...</source>
        <translation>&lt;Personalizado&gt;...</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>No encontrado</translation>
    </message>
</context>
<context>
    <name>Zorpa::DataView::WorkSpaceWindow</name>
    <message>
        <source>Blending Options...</source>
        <translation>Opciones de fusión...</translation>
    </message>
    <message>
        <source>Blending Options</source>
        <translation>Opciones de fusión</translation>
    </message>
</context>
<context>
    <name>Batching</name>
    <message numerus="yes">
        <source>%n picture(s) had been written before the batch stopped.</source>
        <translation>
            <numerusform>Se había escrito %n imagen antes de que el lote se detuviera.</numerusform>
            <numerusform>Se habían escrito %n imágenes antes de que el lote se detuviera.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) written to %1.</source>
        <translation>
            <numerusform>%n imagen escrita en %1.</numerusform>
            <numerusform>%n imágenes escritas en %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... y %n más</numerusform>
            <numerusform>... y %n más</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out:</source>
        <translation>Omitidos:</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Procesamiento por lotes</translation>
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
        <translation>día(s)</translation>
    </message>
    <message>
        <source>hour(s)</source>
        <translation>hora(s)</translation>
    </message>
    <message>
        <source>Time remain</source>
        <translation>Tiempo restante</translation>
    </message>
    <message>
        <source>the effect left it as it was</source>
        <translation>el efecto lo dejó como estaba</translation>
    </message>
    <message>
        <source>Invalid source folder name</source>
        <translation>Nombre de carpeta de origen no válido</translation>
    </message>
    <message>
        <source>Invalid target folder name</source>
        <translation>Nombre de carpeta de destino no válido</translation>
    </message>
    <message>
        <source>Scanning of folders</source>
        <translation>Examinando carpetas</translation>
    </message>
    <message>
        <source>not a picture of a type the program reads</source>
        <translation>no es una imagen de un tipo que el programa lea</translation>
    </message>
    <message>
        <source>There are no files of supported types</source>
        <translation>No hay archivos de tipos compatibles</translation>
    </message>
    <message>
        <source>Error saving to file</source>
        <translation>Error al guardar en el archivo</translation>
    </message>
    <message>
        <source>Cannot create folder</source>
        <translation>No se puede crear la carpeta</translation>
    </message>
    <message>
        <source>Processing %1 of %2</source>
        <translation>Procesando %1 de %2</translation>
    </message>
    <message>
        <source>Error loading from file</source>
        <translation>Error al cargar desde el archivo</translation>
    </message>
    <message>
        <source>Error applying a filter</source>
        <translation>Error al aplicar un filtro</translation>
    </message>
</context>
<context>
    <name>TVelmoriaActionSet</name>
    <message>
        <source>The help cannot be opened: no program on this computer opens
%1</source>
        <translation>No se puede abrir la ayuda: ningún programa de este equipo abre
%1</translation>
    </message>
</context>
<context>
    <name>ZorpaApplication</name>
    <message>
        <source>This file does not exist:</source>
        <translation>Este archivo no existe:</translation>
    </message>
    <message>
        <source>These files do not exist:</source>
        <translation>Estos archivos no existen:</translation>
    </message>
</context>
<context>
    <name>PluginUI</name>
    <message>
        <source>The file does not exist.</source>
        <translation>El archivo no existe.</translation>
    </message>
    <message>
        <source>This is a folder, not a picture.</source>
        <translation>Es una carpeta, no una imagen.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>No se puede leer el archivo: %1</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>El archivo está vacío.</translation>
    </message>
    <message>
        <source>PDF documents are written by the program, not read.</source>
        <translation>El programa escribe documentos PDF, pero no los lee.</translation>
    </message>
    <message>
        <source>The file is damaged or incomplete.</source>
        <translation>El archivo está dañado o incompleto.</translation>
    </message>
    <message>
        <source>Reader's report: %1</source>
        <translation>Informe del lector: %1</translation>
    </message>
    <message>
        <source>It is not a picture of a type the program reads.</source>
        <translation>No es una imagen de un tipo que el programa lea.</translation>
    </message>
    <message>
        <source>%1 cannot be opened (in %2).</source>
        <translation>No se puede abrir %1 (en %2).</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Overwrite this preset?</source>
        <translation>¿Sobrescribir este ajuste preestablecido?</translation>
    </message>
    <message>
        <source>Delete this preset?</source>
        <translation>¿Eliminar este ajuste preestablecido?</translation>
    </message>
    <message>
        <source>Do you use result as source image?</source>
        <translation>¿Usar el resultado como imagen de origen?</translation>
    </message>
    <message>
        <source>Presets (*.arts *.frame)</source>
        <translation>Ajustes preestablecidos (*.arts *.frame)</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERROR</translation>
    </message>
    <message>
        <source>Not found pack file</source>
        <translation>No se encuentra el archivo del paquete</translation>
    </message>
    <message>
        <source>Not open pack archive</source>
        <translation>No se puede abrir el archivo del paquete</translation>
    </message>
    <message>
        <source>Not found custom frame file</source>
        <translation>No se encuentra el archivo del marco personalizado</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Vista</translation>
    </message>
    <message>
        <source>How the source and the result are shown</source>
        <translation>Cómo se muestran el original y el resultado</translation>
    </message>
    <message>
        <source>%1 is damaged: its data ends before the picture does. What could be read is shown; the rest of the picture is made up (grey or coarse). Save the result under another name to keep the file as it is.</source>
        <translation>%1 está dañado: sus datos terminan antes que la imagen. Se muestra lo que se pudo leer; el resto de la imagen es inventado (gris o tosco). Guarde el resultado con otro nombre para conservar el archivo tal como está.</translation>
    </message>
    <message>
        <source>%1 opened damaged, with part of the picture made up. Replace the file with this result?</source>
        <translation>%1 se abrió dañado, con parte de la imagen inventada. ¿Reemplazar el archivo por este resultado?</translation>
    </message>
    <message>
        <source>The layers of %1 cannot be kept under the result (the effect changed the picture's size, place or colour model): the file will hold the result as one flat picture.</source>
        <translation>Las capas de %1 no se pueden conservar bajo el resultado (el efecto cambió el tamaño, la posición o el modelo de color de la imagen): el archivo contendrá el resultado como una sola imagen plana.</translation>
    </message>
    <message>
        <source>Save anyway?</source>
        <translation>¿Guardar de todos modos?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>start_Plugin_Hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Bienvenido&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Abra una imagen (Ctrl+O o suelte un archivo sobre la ventana), elija un efecto en la lista de arriba y ajuste sus parámetros. El panel de ayuda describe el control bajo el puntero del ratón.</translation>
    </message>
    <message>
        <source>%1 holds saved selections that the picture in the window does not: %2. A save keeps them only where it keeps the file's layers, in the program's own documents.</source>
        <translation>%1 contiene selecciones guardadas que la imagen de la ventana no tiene: %2. Al guardar solo se conservan donde se conservan las capas del archivo, en los documentos propios del programa.</translation>
    </message>
    <message>
        <source>This is a pipe, device or socket, not a picture.</source>
        <translation>Esto es una tubería, un dispositivo o un socket, no una imagen.</translation>
    </message>
    <message>
        <source>One view</source>
        <translation>Una vista</translation>
    </message>
    <message>
        <source>Tabs</source>
        <translation>Pestañas</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Lado a lado</translation>
    </message>
    <message>
        <source>Above and below</source>
        <translation>Una sobre otra</translation>
    </message>
    <message>
        <source>Saved selections the file does not keep: %1</source>
        <translation>Selecciones guardadas que el archivo no conserva: %1</translation>
    </message>
    <message>
        <source>clip paths</source>
        <translation>trazados de recorte</translation>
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
        <translation>rellenos de motivo</translation>
    </message>
    <message>
        <source>markers</source>
        <translation>marcadores</translation>
    </message>
    <message>
        <source>dashed strokes</source>
        <translation>trazos discontinuos</translation>
    </message>
    <message>
        <source>focal points of radial gradients</source>
        <translation>focos de degradados radiales</translation>
    </message>
    <message>
        <source>gradients that repeat or reflect (spread methods)</source>
        <translation>degradados que se repiten o reflejan (métodos de extensión)</translation>
    </message>
    <message>
        <source>%1 holds parts that the program does not draw: %2. The picture differs from what other programs show there, and a save keeps it as it is shown here.</source>
        <translation>%1 contiene partes que el programa no dibuja: %2. La imagen difiere de lo que muestran otros programas, y al guardar se conserva tal como se muestra aquí.</translation>
    </message>
    <message>
        <source>Paths the file does not keep: %1</source>
        <translation>Trazados que el archivo no conserva: %1</translation>
    </message>
    <message>
        <source>%1 holds paths that the picture in the window does not: %2. A save keeps them only where it keeps the file's layers, in the program's own documents and in PSD and PSB files.</source>
        <translation>%1 contiene trazados que la imagen de la ventana no contiene: %2. Al guardar solo se conservan donde se conservan las capas del archivo: en los documentos propios del programa y en archivos PSD y PSB.</translation>
    </message>
    <message>
        <source>%1 is damaged: its data ends after the picture shown, which is whole, and a later page or the transparency mask that followed it is lost. Save the result under another name to keep the file as it is.</source>
        <translation>%1 está dañado: sus datos terminan después de la imagen mostrada, que está completa, y se ha perdido una página posterior o la máscara de transparencia que la seguía. Guarde el resultado con otro nombre para conservar el archivo tal como está.</translation>
    </message>
    <message>
        <source>%1 opened damaged: its picture is whole, but a later page or the transparency mask is lost, and the result keeps only the picture. Replace the file with this result?</source>
        <translation>%1 se abrió dañado: su imagen está completa, pero se ha perdido una página posterior o la máscara de transparencia, y el resultado solo conserva la imagen. ¿Reemplazar el archivo por este resultado?</translation>
    </message>
    <message>
        <source>%1 links to pictures that were not read: %2. Only PNG and JPEG files in the SVG file's folder or below it are read (no absolute paths, network addresses, pipes or devices); the picture lacks them, and a save does not keep them.</source>
        <translation>%1 enlaza imágenes que no se leyeron: %2. Solo se leen archivos PNG y JPEG de la carpeta del archivo SVG o de sus subcarpetas (ni rutas absolutas, ni direcciones de red, ni tuberías ni dispositivos); a la imagen le faltan, y al guardar no se conservan.</translation>
    </message>
    <message>
        <source>Printed into the PDF file %1.</source>
        <translation>Impreso en el archivo PDF %1.</translation>
    </message>
    <message>
        <source>Nothing was printed: %1 could not be written.</source>
        <translation>No se imprimió nada: no se pudo escribir %1.</translation>
    </message>
    <message>
        <source>The print job went to the spooler of %1.</source>
        <translation>El trabajo de impresión se envió a la cola de %1.</translation>
    </message>
    <message>
        <source>The spooler of %1 refused the print job: nothing was printed.</source>
        <translation>La cola de %1 rechazó el trabajo de impresión: no se imprimió nada.</translation>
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
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Invalid source folder name</source>
        <translation>Nombre de carpeta de origen no válido</translation>
    </message>
    <message>
        <source>Invalid target folder name</source>
        <translation>Nombre de carpeta de destino no válido</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Procesamiento por lotes</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Ajuste preestablecido</translation>
    </message>
    <message>
        <source>Source Folder</source>
        <translation>Carpeta de origen</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Recursive scanning of folders</source>
        <translation>Buscar también en subcarpetas</translation>
    </message>
    <message>
        <source>Target Folder</source>
        <translation>Carpeta de destino</translation>
    </message>
    <message>
        <source>Target Filename</source>
        <translation>Nombre del archivo de destino</translation>
    </message>
    <message>
        <source>Original filename</source>
        <translation>Nombre original</translation>
    </message>
    <message>
        <source>Add suffix</source>
        <translation>Añadir sufijo</translation>
    </message>
    <message>
        <source>New name (with numbering)</source>
        <translation>Nombre nuevo (numerado)</translation>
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
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Opciones de guardado&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;El formato y las opciones con que el proceso por lotes guarda cada imagen.</translation>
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
        <translation>Imágenes Hald</translation>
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
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Empty LUT</source>
        <translation>LUT vacía</translation>
    </message>
    <message>
        <source>Import LUT</source>
        <translation>Importar LUT</translation>
    </message>
    <message>
        <source>3D LUT &quot;%1&quot;
already exist, override ?</source>
        <translation>La LUT 3D «%1»
ya existe. ¿Sobrescribirla?</translation>
    </message>
    <message>
        <source>Error copy the LUT file to:
&quot;%1&quot;</source>
        <translation>Error al copiar el archivo LUT en:
«%1»</translation>
    </message>
    <message>
        <source>Export LUT</source>
        <translation>Exportar LUT</translation>
    </message>
    <message>
        <source>Delete the 3D LUT &quot;%1&quot;?</source>
        <translation>¿Eliminar la LUT 3D «%1»?</translation>
    </message>
    <message>
        <source>Save custom preset</source>
        <translation>Guardar ajuste personalizado</translation>
    </message>
    <message>
        <source>Delete custom preset</source>
        <translation>Eliminar ajuste personalizado</translation>
    </message>
    <message>
        <source>Cancel save custom preset</source>
        <translation>Cancelar el guardado del ajuste personalizado</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; reservied</source>
        <translation>El nombre de ajuste «%1» está reservado</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; already exist, override ?</source>
        <translation>El nombre de ajuste «%1» ya existe. ¿Sobrescribirlo?</translation>
    </message>
    <message>
        <source>Preset already exist</source>
        <translation>El ajuste ya existe</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a LUT file: it is %2</source>
        <translation>«%1» no es un archivo LUT: es %2</translation>
    </message>
    <message>
        <source>Incompatible Color Space</source>
        <translation>Espacio de color incompatible</translation>
    </message>
    <message>
        <source>The presets file is designed for another effect</source>
        <translation>El archivo de ajustes es para otro efecto</translation>
    </message>
</context>
<context>
    <name>Presets</name>
    <message>
        <source>presets</source>
        <translation>ajustes preestablecidos</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Ajustes preestablecidos</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>Exportar ajuste preestablecido</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>Importar ajuste preestablecido</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Unsupported filter type</source>
        <translation>Tipo de filtro no compatible</translation>
    </message>
    <message>
        <source>Setting error of preset mode</source>
        <translation>Error al establecer el modo de ajustes preestablecidos</translation>
    </message>
    <message>
        <source>Error opening frame library</source>
        <translation>Error al abrir la biblioteca de marcos</translation>
    </message>
    <message>
        <source>Source image load error</source>
        <translation>Error al cargar la imagen de origen</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Error al devolver los datos de imagen a la aplicación anfitriona</translation>
    </message>
    <message>
        <source>Error opening FramePack0.zip file</source>
        <translation>Error al abrir el archivo FramePack0.zip</translation>
    </message>
    <message>
        <source>You can not use this picture as a frame. There are no transparent pixels.
The frame must include a transparent area.</source>
        <translation>No puede usar esta imagen como marco. No tiene píxeles transparentes.
El marco debe incluir una zona transparente.</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automática</translation>
    </message>
    <message>
        <source>Unload overlay image</source>
        <translation>Quitar la imagen superpuesta</translation>
    </message>
    <message>
        <source>Unable load file '%1'</source>
        <translation>No se puede cargar el archivo «%1»</translation>
    </message>
    <message>
        <source>page_Holes imageListView HINT</source>
        <translation>page_Holes imageListView HINT</translation>
    </message>
</context>
<context>
    <name>QuitDialog</name>
    <message>
        <source>Do you want to save the changes?</source>
        <translation>¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>&amp;Don't save</source>
        <translation>&amp;No guardar</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Do you want to save the changes to %1?</source>
        <translation>¿Desea guardar los cambios en %1?</translation>
    </message>
    <message>
        <source>&amp;Don't apply</source>
        <translation>&amp;No aplicar</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Aplicar</translation>
    </message>
    <message>
        <source>Do you want to apply the changes?</source>
        <translation>¿Desea aplicar los cambios?</translation>
    </message>
    <message>
        <source>Do you want to apply the changes to %1?</source>
        <translation>¿Desea aplicar los cambios a %1?</translation>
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
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Interrupt image processing?</source>
        <translation>¿Interrumpir el procesamiento de la imagen?</translation>
    </message>
    <message>
        <source>Select image with transparent area</source>
        <translation>Seleccione una imagen con zona transparente</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Imagen PNG (*.png)</translation>
    </message>
    <message>
        <source>Texture will be clean, you certain?</source>
        <translation>Se vaciará la textura. ¿Está seguro?</translation>
    </message>
    <message>
        <source>Image not have alpha channel</source>
        <translation>La imagen no tiene canal alfa</translation>
    </message>
    <message>
        <source>There is no memory for filter work</source>
        <translation>No hay memoria para el efecto</translation>
    </message>
    <message>
        <source>Empty texture inadmissibly</source>
        <translation>No se admite una textura vacía</translation>
    </message>
    <message>
        <source>Unnamed image, select texture again</source>
        <translation>Imagen sin nombre, vuelva a elegir la textura</translation>
    </message>
    <message>
        <source>Unable load texture image</source>
        <translation>No se puede cargar la imagen de textura</translation>
    </message>
    <message>
        <source>Incomplete color space</source>
        <translation>Espacio de color incompleto</translation>
    </message>
    <message>
        <source>Image already is pure gray</source>
        <translation>La imagen ya es gris puro</translation>
    </message>
    <message>
        <source>Transparency is locked on this layer. You can use color.
Or back to the editor and unlock transparency / duplicate the layer.</source>
        <translation>La transparencia de esta capa está bloqueada. Puede usar color.
O vuelva al editor y desbloquee la transparencia / duplique la capa.</translation>
    </message>
    <message>
        <source>Velmoria preset</source>
        <translation>Ajuste preestablecido de Velmoria</translation>
    </message>
    <message>
        <source>Load parameters from</source>
        <translation>Cargar parámetros desde</translation>
    </message>
    <message>
        <source>Save current parameters as</source>
        <translation>Guardar los parámetros actuales como</translation>
    </message>
</context>
<context>
    <name>PresetsDialogUIClass</name>
    <message>
        <source>User presets</source>
        <translation>Ajustes preestablecidos del usuario</translation>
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
        <translation>Importar ajustes preestablecidos</translation>
    </message>
    <message>
        <source>Export presets</source>
        <translation>Exportar ajustes preestablecidos</translation>
    </message>
</context>
<context>
    <name>ACCOptionsDlg</name>
    <message>
        <source>Auto Color Correction Options</source>
        <translation>Opciones de corrección automática del color</translation>
    </message>
    <message>
        <source>Algorithms</source>
        <translation>Algoritmos</translation>
    </message>
    <message>
        <source>Enhance Monochromatic Contrast</source>
        <translation>Mejorar el contraste monocromático</translation>
    </message>
    <message>
        <source>Enhance Per Channel Contrast</source>
        <translation>Mejorar el contraste por canal</translation>
    </message>
    <message>
        <source>Target Colors &amp;&amp; Clipping</source>
        <translation>Colores de destino &amp;&amp; recorte</translation>
    </message>
    <message>
        <source>Shadows clip</source>
        <translation>Recorte de sombras</translation>
    </message>
    <message>
        <source>Highlights clip</source>
        <translation>Recorte de luces</translation>
    </message>
    <message>
        <source>Save as defaults</source>
        <translation>Guardar como predeterminado</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Restaurar valores predeterminados</translation>
    </message>
</context>
<context>
    <name>CTX:PresetsVelmoria</name>
    <message>
        <source>Almond</source>
        <translation>Almendra</translation>
    </message>
    <message>
        <source>Black Strokes</source>
        <translation>Trazos negros</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Nube</translation>
    </message>
    <message>
        <source>Double Frame</source>
        <translation>Marco doble</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>Cristal</translation>
    </message>
    <message>
        <source>Glaze</source>
        <translation>Esmalte</translation>
    </message>
    <message>
        <source>Gold Frame</source>
        <translation>Marco dorado</translation>
    </message>
    <message>
        <source>Harmony</source>
        <translation>Armonía</translation>
    </message>
    <message>
        <source>Memory Book</source>
        <translation>Álbum de recuerdos</translation>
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
        <translation>Marco plateado</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Vintage</translation>
    </message>
    <message>
        <source>B&amp;W Photo</source>
        <translation>Foto en B/N</translation>
    </message>
    <message>
        <source>B&amp;W Bright</source>
        <translation>B/N brillante</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>Sepia Light</source>
        <translation>Sepia suave</translation>
    </message>
    <message>
        <source>Warm</source>
        <translation>Cálido</translation>
    </message>
    <message>
        <source>Restrained Color</source>
        <translation>Color contenido</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Apple Green</source>
        <translation>Verde manzana</translation>
    </message>
    <message>
        <source>Baroque</source>
        <translation>Barroco</translation>
    </message>
    <message>
        <source>Bohemian</source>
        <translation>Bohemio</translation>
    </message>
    <message>
        <source>Calamondin</source>
        <translation>Calamondín</translation>
    </message>
    <message>
        <source>Dark Green</source>
        <translation>Verde oscuro</translation>
    </message>
    <message>
        <source>Easter</source>
        <translation>Pascua</translation>
    </message>
    <message>
        <source>Flower Garland</source>
        <translation>Guirnalda de flores</translation>
    </message>
    <message>
        <source>Forget-Me-Not</source>
        <translation>Nomeolvides</translation>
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
        <translation>Madera de aliso gris</translation>
    </message>
    <message>
        <source>Gray Brick</source>
        <translation>Ladrillo gris</translation>
    </message>
    <message>
        <source>Holly</source>
        <translation>Acebo</translation>
    </message>
    <message>
        <source>Jingle Bells</source>
        <translation>Cascabeles</translation>
    </message>
    <message>
        <source>Jungle</source>
        <translation>Selva</translation>
    </message>
    <message>
        <source>Lemon Chiffon</source>
        <translation>Chifón de limón</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Carta</translation>
    </message>
    <message>
        <source>Luxury</source>
        <translation>Lujo</translation>
    </message>
    <message>
        <source>Moss Green</source>
        <translation>Verde musgo</translation>
    </message>
    <message>
        <source>Pumpkins</source>
        <translation>Calabazas</translation>
    </message>
    <message>
        <source>Shabby Chic</source>
        <translation>Shabby chic</translation>
    </message>
    <message>
        <source>Simple Elegance</source>
        <translation>Elegancia sencilla</translation>
    </message>
    <message>
        <source>Snowflakes</source>
        <translation>Copos de nieve</translation>
    </message>
    <message>
        <source>Xmas</source>
        <translation>Navidad</translation>
    </message>
    <message>
        <source>Black Frame</source>
        <translation>Marco negro</translation>
    </message>
    <message>
        <source>Blackberry</source>
        <translation>Mora</translation>
    </message>
    <message>
        <source>Chief</source>
        <translation>Jefe</translation>
    </message>
    <message>
        <source>Cotton Candy</source>
        <translation>Algodón de azúcar</translation>
    </message>
    <message>
        <source>Duplex</source>
        <translation>Dúplex</translation>
    </message>
    <message>
        <source>Elegant</source>
        <translation>Elegante</translation>
    </message>
    <message>
        <source>Garnet</source>
        <translation>Granate</translation>
    </message>
    <message>
        <source>Honeydew</source>
        <translation>Melón</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Lima</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>Medianoche</translation>
    </message>
    <message>
        <source>Misty</source>
        <translation>Brumoso</translation>
    </message>
    <message>
        <source>Right Shift</source>
        <translation>Desplazado a la derecha</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Sombra</translation>
    </message>
    <message>
        <source>Wide Frame</source>
        <translation>Marco ancho</translation>
    </message>
    <message>
        <source>Amethyst</source>
        <translation>Amatista</translation>
    </message>
    <message>
        <source>Cold Night</source>
        <translation>Noche fría</translation>
    </message>
    <message>
        <source>Ice Cream</source>
        <translation>Helado</translation>
    </message>
    <message>
        <source>Ice Flowers</source>
        <translation>Flores de hielo</translation>
    </message>
    <message>
        <source>Rime</source>
        <translation>Escarcha</translation>
    </message>
    <message>
        <source>Salt &amp; Pepper</source>
        <translation>Sal y pimienta</translation>
    </message>
    <message>
        <source>Sand Blast</source>
        <translation>Chorro de arena</translation>
    </message>
    <message>
        <source>Snowstorm</source>
        <translation>Tormenta de nieve</translation>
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
        <translation>B/N</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Blue Lines</source>
        <translation>Líneas azules</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Marrón</translation>
    </message>
    <message>
        <source>Color Halftone</source>
        <translation>Semitono en color</translation>
    </message>
    <message>
        <source>Comic Lines</source>
        <translation>Líneas de cómic</translation>
    </message>
    <message>
        <source>Cross-Stitch</source>
        <translation>Punto de cruz</translation>
    </message>
    <message>
        <source>Dash</source>
        <translation>Guiones</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Gross BW</source>
        <translation>B/N grueso</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>Monocromo</translation>
    </message>
    <message>
        <source>Orange Dots</source>
        <translation>Puntos naranjas</translation>
    </message>
    <message>
        <source>Pink Disco</source>
        <translation>Disco rosa</translation>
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
        <translation>B/N</translation>
    </message>
    <message>
        <source>BW Contrast</source>
        <translation>B/N contrastado</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Oscuro</translation>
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
        <translation>Más azul</translation>
    </message>
    <message>
        <source>More Green</source>
        <translation>Más verde</translation>
    </message>
    <message>
        <source>More Red</source>
        <translation>Más rojo</translation>
    </message>
    <message>
        <source>Black Reverse</source>
        <translation>Reverso negro</translation>
    </message>
    <message>
        <source>Bottom Curl</source>
        <translation>Curva inferior</translation>
    </message>
    <message>
        <source>Bronze Reverse</source>
        <translation>Reverso bronce</translation>
    </message>
    <message>
        <source>Celadon Background</source>
        <translation>Fondo celadón</translation>
    </message>
    <message>
        <source>Dark Lavender Background</source>
        <translation>Fondo lavanda oscuro</translation>
    </message>
    <message>
        <source>Gold Reverse</source>
        <translation>Reverso dorado</translation>
    </message>
    <message>
        <source>Left Curl</source>
        <translation>Curva izquierda</translation>
    </message>
    <message>
        <source>Rouleau</source>
        <translation>Rollo</translation>
    </message>
    <message>
        <source>Silver Reverse</source>
        <translation>Reverso plateado</translation>
    </message>
    <message>
        <source>Slight Curl</source>
        <translation>Curva ligera</translation>
    </message>
    <message>
        <source>Christmas</source>
        <translation>Navidad</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Clásico</translation>
    </message>
    <message>
        <source>Darkwood</source>
        <translation>Madera oscura</translation>
    </message>
    <message>
        <source>Eggplant</source>
        <translation>Berenjena</translation>
    </message>
    <message>
        <source>Fandango</source>
        <translation>Fandango</translation>
    </message>
    <message>
        <source>Flirt</source>
        <translation>Coqueteo</translation>
    </message>
    <message>
        <source>Gold Gigger</source>
        <translation>Brillo dorado</translation>
    </message>
    <message>
        <source>Graphite</source>
        <translation>Grafito</translation>
    </message>
    <message>
        <source>Happy New Year</source>
        <translation>Feliz Año Nuevo</translation>
    </message>
    <message>
        <source>Harvest</source>
        <translation>Cosecha</translation>
    </message>
    <message>
        <source>Heliotrope</source>
        <translation>Heliotropo</translation>
    </message>
    <message>
        <source>High-Tech</source>
        <translation>Alta tecnología</translation>
    </message>
    <message>
        <source>Ivory</source>
        <translation>Marfil</translation>
    </message>
    <message>
        <source>Old School</source>
        <translation>Vieja escuela</translation>
    </message>
    <message>
        <source>Oval</source>
        <translation>Óvalo</translation>
    </message>
    <message>
        <source>Peach</source>
        <translation>Melocotón</translation>
    </message>
    <message>
        <source>Photo Album</source>
        <translation>Álbum de fotos</translation>
    </message>
    <message>
        <source>Platinum</source>
        <translation>Platino</translation>
    </message>
    <message>
        <source>Provence</source>
        <translation>Provenza</translation>
    </message>
    <message>
        <source>Quartz</source>
        <translation>Cuarzo</translation>
    </message>
    <message>
        <source>Romantic</source>
        <translation>Romántico</translation>
    </message>
    <message>
        <source>Sacrament</source>
        <translation>Sacramento</translation>
    </message>
    <message>
        <source>White Chocolate</source>
        <translation>Chocolate blanco</translation>
    </message>
    <message>
        <source>Winter Forest</source>
        <translation>Bosque invernal</translation>
    </message>
    <message>
        <source>B-Day</source>
        <translation>Cumpleaños</translation>
    </message>
    <message>
        <source>Camomile</source>
        <translation>Manzanilla</translation>
    </message>
    <message>
        <source>Сelebration</source>
        <translation>Celebración</translation>
    </message>
    <message>
        <source>Christmas Balls</source>
        <translation>Bolas de Navidad</translation>
    </message>
    <message>
        <source>Coffee Time</source>
        <translation>Hora del café</translation>
    </message>
    <message>
        <source>Comics</source>
        <translation>Cómics</translation>
    </message>
    <message>
        <source>Cupid's-Delight</source>
        <translation>Delicia de Cupido</translation>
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
        <translation>Salón de la fama</translation>
    </message>
    <message>
        <source>Holiday Rush</source>
        <translation>Ajetreo festivo</translation>
    </message>
    <message>
        <source>Little Princess</source>
        <translation>Pequeña princesa</translation>
    </message>
    <message>
        <source>Love Letter</source>
        <translation>Carta de amor</translation>
    </message>
    <message>
        <source>Merry Xmas</source>
        <translation>Feliz Navidad</translation>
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
        <translation>Cielo estrellado</translation>
    </message>
    <message>
        <source>Stellar </source>
        <translation>Estelar</translation>
    </message>
    <message>
        <source>Strawberry</source>
        <translation>Fresa</translation>
    </message>
    <message>
        <source>Sunny Day</source>
        <translation>Día soleado</translation>
    </message>
    <message>
        <source>Sweet Couple </source>
        <translation>Dulce pareja</translation>
    </message>
    <message>
        <source>Trick or Treat</source>
        <translation>Truco o trato</translation>
    </message>
    <message>
        <source>Valentine</source>
        <translation>San Valentín</translation>
    </message>
    <message>
        <source>Vitrage</source>
        <translation>Vitral</translation>
    </message>
    <message>
        <source>Witchcraft</source>
        <translation>Brujería</translation>
    </message>
    <message>
        <source>Xmas Cheer</source>
        <translation>Alegría navideña</translation>
    </message>
    <message>
        <source>Yellow Shapes</source>
        <translation>Formas amarillas</translation>
    </message>
    <message>
        <source>Black Coffee</source>
        <translation>Café solo</translation>
    </message>
    <message>
        <source>Black Mirror</source>
        <translation>Espejo negro</translation>
    </message>
    <message>
        <source>Black Rags</source>
        <translation>Harapos negros</translation>
    </message>
    <message>
        <source>Caribbean</source>
        <translation>Caribe</translation>
    </message>
    <message>
        <source>Flour</source>
        <translation>Harina</translation>
    </message>
    <message>
        <source>Hot Sand</source>
        <translation>Arena caliente</translation>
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
        <translation>Papel de periódico</translation>
    </message>
    <message>
        <source>Rags</source>
        <translation>Harapos</translation>
    </message>
    <message>
        <source>Rust</source>
        <translation>Óxido</translation>
    </message>
    <message>
        <source>Shimmer</source>
        <translation>Destello</translation>
    </message>
    <message>
        <source>Snow Powder</source>
        <translation>Nieve en polvo</translation>
    </message>
    <message>
        <source>White Rags</source>
        <translation>Harapos blancos</translation>
    </message>
    <message>
        <source>Black Water</source>
        <translation>Agua negra</translation>
    </message>
    <message>
        <source>Deep Blue</source>
        <translation>Azul profundo</translation>
    </message>
    <message>
        <source>Licorice</source>
        <translation>Regaliz</translation>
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
        <translation>Cuadriculado</translation>
    </message>
    <message>
        <source>Straw</source>
        <translation>Paja</translation>
    </message>
    <message>
        <source>Thin Lines</source>
        <translation>Líneas finas</translation>
    </message>
    <message>
        <source>Wicker</source>
        <translation>Mimbre</translation>
    </message>
    <message>
        <source>Bubble Gum</source>
        <translation>Chicle</translation>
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
        <translation>Rosa palo</translation>
    </message>
    <message>
        <source>Gold Leaf</source>
        <translation>Pan de oro</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Sparkles</source>
        <translation>Destellos</translation>
    </message>
    <message>
        <source>Colorful</source>
        <translation>Colorido</translation>
    </message>
    <message>
        <source>Disco Ball</source>
        <translation>Bola de discoteca</translation>
    </message>
    <message>
        <source>Fancywork</source>
        <translation>Labor</translation>
    </message>
    <message>
        <source>Flamingo</source>
        <translation>Flamenco</translation>
    </message>
    <message>
        <source>Gold Dust</source>
        <translation>Polvo de oro</translation>
    </message>
    <message>
        <source>Lump Sugar</source>
        <translation>Terrones de azúcar</translation>
    </message>
    <message>
        <source>Marshmallow</source>
        <translation>Malvavisco</translation>
    </message>
    <message>
        <source>Moroccan</source>
        <translation>Marroquí</translation>
    </message>
    <message>
        <source>Orchid</source>
        <translation>Orquídea</translation>
    </message>
    <message>
        <source>Pixelation</source>
        <translation>Pixelado</translation>
    </message>
    <message>
        <source>Plasma TV</source>
        <translation>Televisor de plasma</translation>
    </message>
    <message>
        <source>Stardust</source>
        <translation>Polvo de estrellas</translation>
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
        <translation>Noche en el desierto</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fucsia</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Azul cielo</translation>
    </message>
    <message>
        <source>Emerald</source>
        <translation>Esmeralda</translation>
    </message>
    <message>
        <source>Blond</source>
        <translation>Rubio</translation>
    </message>
    <message>
        <source>Cashmere</source>
        <translation>Cachemira</translation>
    </message>
    <message>
        <source>Honey</source>
        <translation>Miel</translation>
    </message>
    <message>
        <source>Ocean Waves</source>
        <translation>Olas del océano</translation>
    </message>
    <message>
        <source>Accent</source>
        <translation>Acento</translation>
    </message>
    <message>
        <source>Twilight Lavender</source>
        <translation>Lavanda crepuscular</translation>
    </message>
    <message>
        <source>Ultra Pink</source>
        <translation>Rosa intenso</translation>
    </message>
    <message>
        <source>Vivid</source>
        <translation>Vivo</translation>
    </message>
    <message>
        <source>Tea Rose</source>
        <translation>Rosa de té</translation>
    </message>
    <message>
        <source>Fusion</source>
        <translation>Fusión</translation>
    </message>
    <message>
        <source>Neon Light</source>
        <translation>Luz de neón</translation>
    </message>
    <message>
        <source>Incognito</source>
        <translation>De incógnito</translation>
    </message>
    <message>
        <source>Cornflower</source>
        <translation>Aciano</translation>
    </message>
    <message>
        <source>Radiant</source>
        <translation>Radiante</translation>
    </message>
    <message>
        <source>Desaturation</source>
        <translation>Desaturación</translation>
    </message>
    <message>
        <source>Coral</source>
        <translation>Coral</translation>
    </message>
    <message>
        <source>Forest Mint</source>
        <translation>Menta del bosque</translation>
    </message>
    <message>
        <source>Rhythm</source>
        <translation>Ritmo</translation>
    </message>
    <message>
        <source>Storm</source>
        <translation>Tormenta</translation>
    </message>
    <message>
        <source>Dust</source>
        <translation>Polvo</translation>
    </message>
    <message>
        <source>Haze</source>
        <translation>Bruma</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>Tinta</translation>
    </message>
    <message>
        <source>Nude Stripes</source>
        <translation>Rayas color carne</translation>
    </message>
    <message>
        <source>Onyx</source>
        <translation>Ónice</translation>
    </message>
    <message>
        <source>Silk</source>
        <translation>Seda</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>Nieve</translation>
    </message>
    <message>
        <source>Soft Strokes</source>
        <translation>Trazos suaves</translation>
    </message>
    <message>
        <source>Strings</source>
        <translation>Cuerdas</translation>
    </message>
    <message>
        <source>Wine Red</source>
        <translation>Rojo vino</translation>
    </message>
    <message>
        <source>Cold</source>
        <translation>Frío</translation>
    </message>
    <message>
        <source>Darkening</source>
        <translation>Oscurecer</translation>
    </message>
    <message>
        <source>Lightening</source>
        <translation>Aclarar</translation>
    </message>
    <message>
        <source>Baby Blue</source>
        <translation>Azul bebé</translation>
    </message>
    <message>
        <source>Cyclamen</source>
        <translation>Ciclamen</translation>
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
        <translation>Desvanecido</translation>
    </message>
    <message>
        <source>Flair</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>Flax</source>
        <translation>Lino</translation>
    </message>
    <message>
        <source>Gray Vignette</source>
        <translation>Viñeta gris</translation>
    </message>
    <message>
        <source>Intense Shading</source>
        <translation>Sombreado intenso</translation>
    </message>
    <message>
        <source>Joyful Orange</source>
        <translation>Naranja alegre</translation>
    </message>
    <message>
        <source>Light Shading</source>
        <translation>Sombreado suave</translation>
    </message>
    <message>
        <source>Medium Shading</source>
        <translation>Sombreado medio</translation>
    </message>
    <message>
        <source>Retro Movie</source>
        <translation>Película retro</translation>
    </message>
    <message>
        <source>Rounded Corners</source>
        <translation>Esquinas redondeadas</translation>
    </message>
    <message>
        <source>Soft Focus</source>
        <translation>Foco suave</translation>
    </message>
    <message>
        <source>Transparent Oval</source>
        <translation>Óvalo transparente</translation>
    </message>
    <message>
        <source>White Cloud</source>
        <translation>Nube blanca</translation>
    </message>
    <message>
        <source>Alter Ego</source>
        <translation>Álter ego</translation>
    </message>
    <message>
        <source>Blotches</source>
        <translation>Manchas</translation>
    </message>
    <message>
        <source>Blue Lemon</source>
        <translation>Limón azul</translation>
    </message>
    <message>
        <source>Hide and Seek</source>
        <translation>Escondite</translation>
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
        <translation>Espejismo</translation>
    </message>
    <message>
        <source>Passion Rouge</source>
        <translation>Rojo pasión</translation>
    </message>
    <message>
        <source>Retro Gleam</source>
        <translation>Brillo retro</translation>
    </message>
    <message>
        <source>Super Shift Green Violet</source>
        <translation>Supercambio verde violeta</translation>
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
        <translation>Clásico</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Patrón</translation>
    </message>
    <message>
        <source>Strokes</source>
        <translation>Trazos</translation>
    </message>
    <message>
        <source>Scratches</source>
        <translation>Arañazos</translation>
    </message>
    <message>
        <source>Page Curl</source>
        <translation>Página doblada</translation>
    </message>
    <message>
        <source>Squares</source>
        <translation>Cuadrados</translation>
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
        <translation>Escarcha</translation>
    </message>
    <message>
        <source>Artistic Crop</source>
        <translation>Recorte artístico</translation>
    </message>
    <message>
        <source>Partout</source>
        <translation>Paspartú</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Vintage</translation>
    </message>
    <message>
        <source>Black and White</source>
        <translation>Blanco y negro</translation>
    </message>
    <message>
        <source>Shift Colors</source>
        <translation>Desplazar colores</translation>
    </message>
    <message>
        <source>Channel Mixer</source>
        <translation>Mezclador canales</translation>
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
        <translation>Dos claves</translation>
    </message>
    <message>
        <source>Halftone</source>
        <translation>Semitono</translation>
    </message>
    <message>
        <source>Stripes</source>
        <translation>Franjas</translation>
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
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Clásico&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Un marco de uno o varios bordes de color alrededor de la imagen.</translation>
    </message>
    <message>
        <source>HINT Pattern</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Patrón&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Un marco relleno con un patrón.</translation>
    </message>
    <message>
        <source>HINT Strokes</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Trazos&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Un marco de pinceladas a lo largo de los bordes.</translation>
    </message>
    <message>
        <source>HINT Scratches</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Arañazos&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Arañazos y grano sobre la imagen, como en una película antigua.</translation>
    </message>
    <message>
        <source>HINT Page Curl</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Página doblada&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Dobla una esquina de la imagen como una página.</translation>
    </message>
    <message>
        <source>HINT Squares</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cuadrados&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Un marco de cuadrados que deshacen los bordes.</translation>
    </message>
    <message>
        <source>HINT Ragged</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Rasgado&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Bordes rasgados y deshilachados.</translation>
    </message>
    <message>
        <source>HINT Spray</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Spray&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Bordes difuminados como con aerógrafo.</translation>
    </message>
    <message>
        <source>HINT Artistic</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Artístico&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Bordes artísticos hechos con una máscara.</translation>
    </message>
    <message>
        <source>HINT Frost</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Escarcha&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Bordes escarchados, como en una ventana fría.</translation>
    </message>
    <message>
        <source>HINT Artistic Crop</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Recorte artístico&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Recorta la imagen con una forma artística.</translation>
    </message>
    <message>
        <source>HINT Partout</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Paspartú&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Un paspartú alrededor de la imagen, como en un marco de cuadro.</translation>
    </message>
    <message>
        <source>HINT Vintage</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Vintage&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Los tonos, la viñeta y el desgaste de una fotografía antigua.</translation>
    </message>
    <message>
        <source>HINT Vova Dodivud Udazez</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Vova Dodivud Udazez&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Marcos de paquetes de marcos, con huecos para sus fotografías.</translation>
    </message>
    <message>
        <source>HINT Black and White</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Blanco y negro&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Convierte la imagen a blanco y negro, con una mezcla de los canales.</translation>
    </message>
    <message>
        <source>HINT Shift Colors</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Desplazar colores&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Desplaza los colores de la imagen.</translation>
    </message>
    <message>
        <source>HINT Channel Mixer</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Mezclador canales&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Mezcla los canales de color en otros nuevos.</translation>
    </message>
    <message>
        <source>HINT Texture</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Textura&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Pone una textura sobre la imagen.</translation>
    </message>
    <message>
        <source>HINT Glamour</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Glamour&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Un brillo suave que alisa la piel e ilumina la imagen.</translation>
    </message>
    <message>
        <source>HINT Two Keys</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Dos claves&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Convierte los tonos oscuros y claros en dos colores.</translation>
    </message>
    <message>
        <source>HINT Halftone</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Semitono&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Imprime la imagen en puntos, como en un periódico.</translation>
    </message>
    <message>
        <source>HINT Stripes</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Franjas&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Franjas sobre la imagen.</translation>
    </message>
    <message>
        <source>HINT Glitch</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Glitch&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Fallos digitales: filas desplazadas, canales de color y ruido.</translation>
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
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Rhomb</source>
        <translation>Rombo</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Cuadrado</translation>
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
        <translation>Grano</translation>
    </message>
    <message>
        <source>Spot</source>
        <translation>Mancha</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Superponer</translation>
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
        <translation>Reducir</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Fit image</source>
        <translation>Ajustar imagen</translation>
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
        <translation>Reducir</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Fit image</source>
        <translation>Ajustar imagen</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Navegador&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Muestra la imagen entera; el marco señala la parte visible en la vista. Arrastre el marco para mover la vista; cambie la escala con el cuadro, el control deslizante o los botones.</translation>
    </message>
</context>
<context>
    <name>PackListUpdate</name>
    <message>
        <source>Attention</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>New frame pack is available! Update the list of the packs?</source>
        <translation>¡Hay un nuevo paquete de marcos! ¿Actualizar la lista de paquetes?</translation>
    </message>
</context>
<context>
    <name>PackManager</name>
    <message>
        <source>Put to favorites</source>
        <translation>Añadir a favoritos</translation>
    </message>
    <message>
        <source>Select a pack of the list to download it.</source>
        <translation>Seleccione un paquete de la lista para descargarlo.</translation>
    </message>
    <message>
        <source>Select a pack in the pack folder to delete it.</source>
        <translation>Seleccione un paquete de la carpeta de paquetes para eliminarlo.</translation>
    </message>
    <message>
        <source>This pack is in the pack folder already.</source>
        <translation>Este paquete ya está en la carpeta de paquetes.</translation>
    </message>
    <message>
        <source>The pack list gives no download for this pack (its size and checksum).</source>
        <translation>La lista de paquetes no ofrece descarga para este paquete (su tamaño y suma de control).</translation>
    </message>
    <message>
        <source>Download the selected pack into the pack folder.</source>
        <translation>Descargar el paquete seleccionado en la carpeta de paquetes.</translation>
    </message>
    <message>
        <source>Delete the selected pack from the pack folder.</source>
        <translation>Eliminar el paquete seleccionado de la carpeta de paquetes.</translation>
    </message>
    <message>
        <source>This pack is not in the pack folder: there is nothing to delete.</source>
        <translation>Este paquete no está en la carpeta de paquetes: no hay nada que eliminar.</translation>
    </message>
    <message>
        <source>Select one pack at a time to download it.</source>
        <translation>Seleccione un solo paquete cada vez para descargarlo.</translation>
    </message>
    <message>
        <source>Delete the selected packs from the pack folder.</source>
        <translation>Eliminar los paquetes seleccionados de la carpeta de paquetes.</translation>
    </message>
    <message>
        <source>Some of the selected packs are not in the pack folder: select only packs that are there to delete them.</source>
        <translation>Algunos de los paquetes seleccionados no están en la carpeta de paquetes: para eliminarlos, seleccione solo paquetes que estén allí.</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>La descarga ha fallado: %1.</translation>
    </message>
    <message>
        <source>the pack list gives no size and checksum</source>
        <translation>la lista de paquetes no indica tamaño ni suma de control</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Descargando...</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERROR</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Propios</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Descargados</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Using only</source>
        <translation>Solo en uso</translation>
    </message>
    <message>
        <source>Liked only</source>
        <translation>Solo favoritos</translation>
    </message>
    <message>
        <source>Not loaded</source>
        <translation>No descargados</translation>
    </message>
    <message>
        <source>Available Frame Packs</source>
        <translation>Paquetes de marcos disponibles</translation>
    </message>
    <message>
        <source>Reload List</source>
        <translation>Recargar lista</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crear</translation>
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
        <translation>Vista de iconos</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>no download server is set</source>
        <translation>no hay ningún servidor de descarga configurado</translation>
    </message>
    <message>
        <source>Pack: %1
It will be removed, are you sure ?</source>
        <translation>Paquete: %1
Se eliminará. ¿Está seguro?</translation>
    </message>
    <message>
        <source>Specified packs will be removed, are you sure ?</source>
        <translation>Se eliminarán los paquetes seleccionados. ¿Está seguro?</translation>
    </message>
    <message>
        <source>File: %1
Can't delete the file.
Perhaps it is open in the Frame or some program.</source>
        <translation>Archivo: %1
No se puede eliminar el archivo.
Quizá esté abierto en el marco o en otro programa.</translation>
    </message>
    <message>
        <source>Updating Information... </source>
        <translation>Actualizando la información... </translation>
    </message>
    <message>
        <source>The pack cannot be downloaded: no download server is set.</source>
        <translation>No se puede descargar el paquete: no hay ningún servidor de descarga configurado.</translation>
    </message>
    <message>
        <source>The list of packs cannot be reloaded: no download server is set.</source>
        <translation>No se puede recargar la lista de paquetes: no hay ningún servidor de descarga configurado.</translation>
    </message>
</context>
<context>
    <name>OptionsUIClass</name>
    <message>
        <source>Under Settings Panel</source>
        <translation>Bajo el panel de ajustes</translation>
    </message>
    <message>
        <source>Under Image Window</source>
        <translation>Bajo la ventana de la imagen</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>Select Pack Folder</source>
        <translation>Seleccionar carpeta de paquetes</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Interface Scale</source>
        <translation>Escala de la interfaz</translation>
    </message>
    <message>
        <source>Interface Theme</source>
        <translation>Tema de la interfaz</translation>
    </message>
    <message>
        <source>Autorun after each changing</source>
        <translation>Ejecutar automáticamente tras cada cambio</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Archivos recientes</translation>
    </message>
    <message>
        <source>Lock the Control Panel</source>
        <translation>Bloquear el panel de control</translation>
    </message>
    <message>
        <source>Zoom fit after frame select</source>
        <translation>Ajustar zoom al elegir marco</translation>
    </message>
    <message>
        <source>Set Frame Packs Folder</source>
        <translation>Carpeta de paquetes de marcos</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <source>Hints</source>
        <translation>Sugerencias</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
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
        <translation>Marcos</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Efectos</translation>
    </message>
    <message>
        <source>HINT Frames</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Marcos&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Efectos que ponen un marco o bordes alrededor de la imagen.</translation>
    </message>
    <message>
        <source>HINT Effects</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Efectos&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Efectos que cambian los tonos, los colores o la textura de la imagen.</translation>
    </message>
</context>
<context>
    <name>BatchProgressUIClass</name>
    <message>
        <source>Batch processing</source>
        <translation>Procesamiento por lotes</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Preparando...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Process will be canceled, you are assured ?</source>
        <translation>El proceso se cancelará. ¿Está seguro?</translation>
    </message>
    <message>
        <source>Process is canceled, wait for end...</source>
        <translation>El proceso se está cancelando, espere...</translation>
    </message>
</context>
<context>
    <name>PresetsUIClass</name>
    <message>
        <source>User presets</source>
        <translation>Ajustes del usuario</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Estilo:</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Eliminar todo antes de importar</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>Si el nombre ya existe:</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>Renombrar y añadir</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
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
        <translation>Cargar imagen desde archivo</translation>
    </message>
    <message>
        <source>Save result image into file</source>
        <translation>Guardar el resultado en un archivo</translation>
    </message>
    <message>
        <source>Print result image on printer</source>
        <translation>Imprimir el resultado</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>About the program</source>
        <translation>Acerca del programa</translation>
    </message>
    <message>
        <source>Apply the result to the image</source>
        <translation>Aplicar el resultado a la imagen</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>Cancel the result</source>
        <translation>Descartar el resultado</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Procesamiento por lotes</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartir</translation>
    </message>
    <message>
        <source>LoadImage_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Abrir&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Abre una imagen desde un archivo.</translation>
    </message>
    <message>
        <source>SaveImage_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Guardar&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Guarda el resultado en un archivo.</translation>
    </message>
    <message>
        <source>Print_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Imprimir&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Imprime el resultado o lo escribe como PDF si no hay impresora.</translation>
    </message>
    <message>
        <source>Help_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Ayuda&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Abre las páginas de ayuda.</translation>
    </message>
    <message>
        <source>Info_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Acerca de&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Muestra la versión del programa y los datos del fabricante.</translation>
    </message>
    <message>
        <source>Apply_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Aplicar&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Convierte el resultado en la nueva imagen de origen.</translation>
    </message>
    <message>
        <source>BTN_OPTION_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Preferencias&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Abre las preferencias: idioma, estilo, carpetas y más.</translation>
    </message>
    <message>
        <source>Run_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Ejecutar&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ejecuta el efecto con los parámetros actuales.</translation>
    </message>
    <message>
        <source>Cancel_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cancelar&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Descarta el resultado y vuelve a mostrar la imagen de origen.</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Deshacer&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Quita el último trazo de pincel de la máscara de Glitch.</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Rehacer&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Vuelve a dibujar el último trazo de pincel quitado de la máscara de Glitch.</translation>
    </message>
    <message>
        <source>BTN_BATCH_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Proceso por lotes&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Aplica un ajuste preestablecido a cada imagen de una carpeta.</translation>
    </message>
    <message>
        <source>BTN_SHARE_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Compartir&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Comparte el resultado.</translation>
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
        <translation>solo se aceptan direcciones https</translation>
    </message>
    <message>
        <source>redirection to a non-https address</source>
        <translation>redirección a una dirección que no es https</translation>
    </message>
    <message>
        <source>invalid Content-Length</source>
        <translation>Content-Length no válido</translation>
    </message>
    <message>
        <source>unexpected size %1</source>
        <translation>tamaño inesperado %1</translation>
    </message>
    <message>
        <source>more data than expected</source>
        <translation>más datos de los esperados</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>no se puede escribir %1</translation>
    </message>
    <message>
        <source>no data from the server</source>
        <translation>el servidor no envió datos</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>cancelado</translation>
    </message>
    <message>
        <source>redirection not followed</source>
        <translation>redirección no seguida</translation>
    </message>
    <message>
        <source>no temporary file</source>
        <translation>no hay archivo temporal</translation>
    </message>
    <message>
        <source>size %1 instead of %2</source>
        <translation>tamaño %1 en lugar de %2</translation>
    </message>
    <message>
        <source>checksum mismatch</source>
        <translation>la suma de control no coincide</translation>
    </message>
    <message>
        <source>the temporary file %1 was replaced</source>
        <translation>el archivo temporal %1 fue reemplazado</translation>
    </message>
    <message>
        <source>cannot rename into %1</source>
        <translation>no se puede renombrar a %1</translation>
    </message>
    <message>
        <source>the transfer took longer than %1 s</source>
        <translation>la transferencia tardó más de %1 s</translation>
    </message>
    <message>
        <source>the server sends too slowly (%1 bytes in %2 s, at least %3 needed)</source>
        <translation>el servidor envía demasiado despacio (%1 bytes en %2 s, se necesitan al menos %3)</translation>
    </message>
</context>
<context>
    <name>CreatePack</name>
    <message>
        <source>Create New Pack</source>
        <translation>Crear un paquete nuevo</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>Description of New Pack</source>
        <translation>Descripción del paquete nuevo</translation>
    </message>
    <message>
        <source>Filename of New Pack</source>
        <translation>Nombre de archivo del paquete nuevo</translation>
    </message>
    <message>
        <source>Folder with .png images</source>
        <translation>Carpeta con imágenes .png</translation>
    </message>
    <message>
        <source>Select directory with .png images</source>
        <translation>Elija la carpeta con imágenes .png</translation>
    </message>
    <message>
        <source>This file name is busy (reserved or exists)</source>
        <translation>Este nombre de archivo está ocupado (reservado o existente)</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>No *.png files found at </source>
        <translation>No se encontraron archivos *.png en </translation>
    </message>
    <message>
        <source>Processing *.png files ...</source>
        <translation>Procesando archivos *.png ...</translation>
    </message>
</context>
<context>
    <name>PresetsViewUI</name>
    <message>
        <source>Remove from Favorites</source>
        <translation>Quitar de favoritos</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Añadir a favoritos</translation>
    </message>
</context>
<context>
    <name>f26_LikedTab</name>
    <message>
        <source>Apply current frame</source>
        <translation>Aplicar el marco actual</translation>
    </message>
</context>
<context>
    <name>FileFormat</name>
    <message>
        <source>%1 (folder %2, where %3 is saved through a new file)</source>
        <translation>%1 (carpeta %2, donde %3 se guarda mediante un archivo nuevo)</translation>
    </message>
    <message>
        <source>Write error!</source>
        <translation>¡Error de escritura!</translation>
    </message>
    <message>
        <source>Read error!</source>
        <translation>¡Error de lectura!</translation>
    </message>
    <message>
        <source>Bad File Format</source>
        <translation>Formato de archivo no válido</translation>
    </message>
    <message>
        <source>Can not open file</source>
        <translation>No se puede abrir el archivo</translation>
    </message>
    <message>
        <source>File is sequential!</source>
        <translation>¡El archivo solo es secuencial!</translation>
    </message>
    <message>
        <source>Canceled by user</source>
        <translation>Cancelado por el usuario</translation>
    </message>
    <message>
        <source>Unknown exception</source>
        <translation>Excepción desconocida</translation>
    </message>
    <message>
        <source>Not enough memory!</source>
        <translation>¡Memoria insuficiente!</translation>
    </message>
    <message>
        <source>The image's colours can not be converted for this format</source>
        <translation>Los colores de la imagen no se pueden convertir para este formato</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Seek error!</source>
        <translation>¡Error de posicionamiento!</translation>
    </message>
    <message>
        <source>Bad TIFF tag!</source>
        <translation>¡Etiqueta TIFF no válida!</translation>
    </message>
    <message>
        <source>The metadata value %1 holds more than 65535 values</source>
        <translation>El valor de metadatos %1 contiene más de 65535 valores</translation>
    </message>
    <message>
        <source>Damaged file: the document names no readable picture</source>
        <translation>Archivo dañado: el documento no indica ninguna imagen legible</translation>
    </message>
    <message>
        <source>Damaged file: the picture &quot;%1&quot; can not be read</source>
        <translation>Archivo dañado: no se puede leer la imagen «%1»</translation>
    </message>
    <message>
        <source>Damaged file: the picture can not be read</source>
        <translation>Archivo dañado: no se puede leer la imagen</translation>
    </message>
    <message>
        <source>[PDF] documents are written here, not read</source>
        <translation>[PDF] los documentos se escriben aquí, no se leen</translation>
    </message>
    <message>
        <source>image too large: %1 x %2</source>
        <translation>imagen demasiado grande: %1 x %2</translation>
    </message>
    <message>
        <source>Image data ends early!</source>
        <translation>¡Los datos de la imagen terminan antes de tiempo!</translation>
    </message>
    <message>
        <source>Damaged file!</source>
        <translation>¡Archivo dañado!</translation>
    </message>
    <message>
        <source>Unsupported color space!</source>
        <translation>¡Espacio de color no admitido!</translation>
    </message>
    <message>
        <source>Unsupported bit depth!</source>
        <translation>¡Profundidad de bits no admitida!</translation>
    </message>
    <message>
        <source>Can not create PsdFileStruct!</source>
        <translation>¡No se puede crear PsdFileStruct!</translation>
    </message>
    <message>
        <source>invalid size %1 x %2</source>
        <translation>tamaño no válido %1 x %2</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a Bayer pattern</source>
        <translation>[RAW demosaico] el filtro de color no es un patrón Bayer</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a diagonal lattice</source>
        <translation>[RAW demosaico] el filtro de color no es una retícula diagonal</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a green, cyan, magenta and yellow cell</source>
        <translation>[RAW demosaico] el filtro de color no es una celda verde, cian, magenta y amarilla</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter pattern is incomplete</source>
        <translation>[RAW demosaico] el patrón del filtro de color está incompleto</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter holds an unknown colour</source>
        <translation>[RAW demosaico] el filtro de color contiene un color desconocido</translation>
    </message>
    <message>
        <source>a picture of %1 x %2 pixels needs %3 MiB of memory, more than the limit of %4 MiB</source>
        <translation>una imagen de %1 x %2 píxeles necesita %3 MiB de memoria, más que el límite de %4 MiB</translation>
    </message>
    <message>
        <source>Layer 1</source>
        <translation>Capa 1</translation>
    </message>
    <message>
        <source>The element &quot;%1&quot; refers to itself</source>
        <translation>El elemento «%1» se refiere a sí mismo</translation>
    </message>
    <message>
        <source>Unsupported encoding: %1</source>
        <translation>Codificación no admitida: %1</translation>
    </message>
    <message>
        <source>Unsupported compression: %1</source>
        <translation>Compresión no admitida: %1</translation>
    </message>
    <message>
        <source>Unsupported JPEG compression (only baseline and extended sequential Huffman coding is read)!</source>
        <translation>¡Compresión JPEG no admitida (solo se lee la codificación Huffman base y secuencial extendida)!</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>[IPTC] dataset %1 has an extended length field of %2 bytes</source>
        <translation>[IPTC] el conjunto de datos %1 tiene un campo de longitud extendida de %2 bytes</translation>
    </message>
    <message>
        <source>[IPTC] dataset %1 is cut short inside its extended length field</source>
        <translation>[IPTC] el conjunto de datos %1 se corta dentro de su campo de longitud extendida</translation>
    </message>
    <message>
        <source>[IPTC] more than %1 datasets</source>
        <translation>[IPTC] más de %1 conjuntos de datos</translation>
    </message>
    <message>
        <source>[IPTC] version dataset %1 holds %2 bytes, two are needed</source>
        <translation>[IPTC] el conjunto de versión %1 contiene %2 bytes, se necesitan dos</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The data is empty, not a picture (%1)</source>
        <translation>Los datos están vacíos, no son una imagen (%1)</translation>
    </message>
    <message>
        <source>The data is not a picture of a type the program reads (%1)</source>
        <translation>Los datos no son una imagen de un tipo que el programa lea (%1)</translation>
    </message>
    <message>
        <source>%1 is an empty file, not a picture (%2)</source>
        <translation>%1 es un archivo vacío, no una imagen (%2)</translation>
    </message>
    <message>
        <source>%1 is not a picture of a type the program reads (%2)</source>
        <translation>%1 no es una imagen de un tipo que el programa lea (%2)</translation>
    </message>
    <message>
        <source>%1 is not a picture: it is %2</source>
        <translation>%1 no es una imagen: es %2</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rojo</translation>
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
        <translation>exponente</translation>
    </message>
    <message>
        <source>Adjustment layers saved as empty layers, without their settings: %1</source>
        <translation>Capas de ajuste guardadas como capas vacías, sin sus ajustes: %1</translation>
    </message>
    <message>
        <source>Layers saved as pixels only: %1</source>
        <translation>Capas guardadas solo como píxeles: %1</translation>
    </message>
    <message>
        <source>Layer effects the file holds once per layer, saved without the later ones of their kind: %1</source>
        <translation>Efectos de capa que el archivo guarda una sola vez por capa, guardados sin los siguientes del mismo tipo: %1</translation>
    </message>
    <message>
        <source> the ZIP data does not inflate (%1)</source>
        <translation> los datos ZIP no se descomprimen (%1)</translation>
    </message>
    <message>
        <source>the descriptors nest deeper than %1 levels</source>
        <translation>los descriptores se anidan más de %1 niveles</translation>
    </message>
    <message>
        <source>the descriptor item '%1' has the unknown type '%2'</source>
        <translation>el elemento de descriptor «%1» tiene el tipo desconocido «%2»</translation>
    </message>
    <message>
        <source>the reference '%1' has the unknown form '%2'</source>
        <translation>la referencia «%1» tiene la forma desconocida «%2»</translation>
    </message>
    <message>
        <source>the file ends inside it</source>
        <translation>el archivo termina dentro de él</translation>
    </message>
    <message>
        <source>a block of %1 bytes</source>
        <translation>un bloque de %1 bytes</translation>
    </message>
    <message>
        <source>%1 at offset %2 runs past the end of the file (%3 bytes)</source>
        <translation>%1 en la posición %2 sobrepasa el final del archivo (%3 bytes)</translation>
    </message>
    <message>
        <source>its data runs %1 bytes past its length</source>
        <translation>sus datos sobrepasan su longitud en %1 bytes</translation>
    </message>
    <message>
        <source>the colour mode data</source>
        <translation>los datos del modo de color</translation>
    </message>
    <message>
        <source>the palette holds %1 of its 768 bytes</source>
        <translation>la paleta contiene %1 de sus 768 bytes</translation>
    </message>
    <message>
        <source>the composite of %1 x %2 pixels at offset %3 needs more bytes than the file holds after it (%4)</source>
        <translation>la imagen compuesta de %1 x %2 píxeles en la posición %3 necesita más bytes de los que el archivo contiene después (%4)</translation>
    </message>
    <message>
        <source>the row length table</source>
        <translation>la tabla de longitudes de fila</translation>
    </message>
    <message>
        <source>the file ends inside its name of %1 bytes</source>
        <translation>el archivo termina dentro de su nombre de %1 bytes</translation>
    </message>
    <message>
        <source>the image resources</source>
        <translation>los recursos de imagen</translation>
    </message>
    <message>
        <source>its length %1 runs %2 bytes past the image resources</source>
        <translation>su longitud %1 sobrepasa los recursos de imagen en %2 bytes</translation>
    </message>
    <message>
        <source>it holds %1 of its %2 bytes</source>
        <translation>contiene %1 de sus %2 bytes</translation>
    </message>
    <message>
        <source>the descriptor runs %1 bytes past the block</source>
        <translation>el descriptor sobrepasa el bloque en %1 bytes</translation>
    </message>
    <message>
        <source>its channel count %1 runs past the layer info</source>
        <translation>su número de canales %1 sobrepasa la información de capas</translation>
    </message>
    <message>
        <source>its layer mask data length %1 runs past its extra data</source>
        <translation>la longitud %1 de sus datos de máscara de capa sobrepasa sus datos adicionales</translation>
    </message>
    <message>
        <source>its blending ranges length %1 runs past its extra data</source>
        <translation>la longitud %1 de sus rangos de fusión sobrepasa sus datos adicionales</translation>
    </message>
    <message>
        <source>its name of %1 bytes runs past its extra data</source>
        <translation>su nombre de %1 bytes sobrepasa sus datos adicionales</translation>
    </message>
    <message>
        <source>%1 layer records need at least %2 bytes, the layer info holds %3</source>
        <translation>%1 registros de capa necesitan al menos %2 bytes, la información de capas contiene %3</translation>
    </message>
    <message>
        <source>its extra data length %1 runs %2 bytes past the layer info</source>
        <translation>la longitud %1 de sus datos adicionales sobrepasa la información de capas en %2 bytes</translation>
    </message>
    <message>
        <source>its data of %1 bytes at offset %2 runs %3 bytes past the layer info</source>
        <translation>sus datos de %1 bytes en la posición %2 sobrepasan la información de capas en %3 bytes</translation>
    </message>
    <message>
        <source>the layer and mask section</source>
        <translation>la sección de capas y máscaras</translation>
    </message>
    <message>
        <source>the layer info length %1 runs %2 bytes past the section</source>
        <translation>la longitud %1 de la información de capas sobrepasa la sección en %2 bytes</translation>
    </message>
    <message>
        <source>the global layer mask length %1 runs past the section</source>
        <translation>la longitud %1 de la máscara de capa global sobrepasa la sección</translation>
    </message>
    <message>
        <source>its length %1 runs past the layer and mask section</source>
        <translation>su longitud %1 sobrepasa la sección de capas y máscaras</translation>
    </message>
    <message>
        <source>the folder record %1 '%2' closes no group: no divider record opened one below it</source>
        <translation>el registro de carpeta %1 «%2» no cierra ningún grupo: ningún registro separador abrió uno debajo</translation>
    </message>
    <message>
        <source>the path records</source>
        <translation>los registros de trazado</translation>
    </message>
    <message>
        <source>the path records hold %1 of their %2 bytes</source>
        <translation>los registros de trazado contienen %1 de sus %2 bytes</translation>
    </message>
    <message>
        <source>the file ends inside the path records</source>
        <translation>el archivo termina dentro de los registros de trazado</translation>
    </message>
    <message>
        <source>Outer Glow</source>
        <translation>Resplandor exterior</translation>
    </message>
    <message>
        <source>Inner Glow</source>
        <translation>Resplandor interior</translation>
    </message>
    <message>
        <source>Satin</source>
        <translation>Satinado</translation>
    </message>
    <message>
        <source>Bevel</source>
        <translation>Bisel</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>Relieve</translation>
    </message>
    <message>
        <source>Scarf</source>
        <translation>Bufanda</translation>
    </message>
    <message>
        <source>a frame of %1 x %2 pixels, a side longer than the limit of %3 pixels</source>
        <translation>un fotograma de %1 x %2 píxeles, un lado más largo que el límite de %3 píxeles</translation>
    </message>
    <message>
        <source>a frame of %1 x %2 pixels, more than the limit of %3 pixels</source>
        <translation>un fotograma de %1 x %2 píxeles, más que el límite de %3 píxeles</translation>
    </message>
    <message>
        <source>its data is damaged</source>
        <translation>sus datos están dañados</translation>
    </message>
    <message>
        <source>The image has no size: its width or height is 0</source>
        <translation>La imagen no tiene tamaño: su anchura o su altura es 0</translation>
    </message>
    <message>
        <source>the outermost element is not displayed</source>
        <translation>el elemento más externo no se muestra</translation>
    </message>
    <message>
        <source>its width, height and view box give the picture no scale</source>
        <translation>su anchura, su altura y su cuadro de vista no dan escala a la imagen</translation>
    </message>
    <message>
        <source>the picture's address cannot be read</source>
        <translation>la dirección de la imagen no se puede leer</translation>
    </message>
    <message>
        <source>Elements are nested too deeply</source>
        <translation>Los elementos están anidados demasiado profundamente</translation>
    </message>
    <message>
        <source>The file makes too many elements</source>
        <translation>El archivo crea demasiados elementos</translation>
    </message>
    <message>
        <source>The file makes too many layers</source>
        <translation>El archivo crea demasiadas capas</translation>
    </message>
    <message>
        <source>The file's elements need more memory than the limit of %1 MiB for a file of %2 KiB</source>
        <translation>Los elementos del archivo necesitan más memoria que el límite de %1 MiB para un archivo de %2 KiB</translation>
    </message>
    <message>
        <source>The file holds more elements than its size allows (%1 for a file of %2 KiB)</source>
        <translation>El archivo contiene más elementos de los que permite su tamaño (%1 para un archivo de %2 KiB)</translation>
    </message>
    <message>
        <source>[line %1]</source>
        <translation>[línea %1]</translation>
    </message>
    <message>
        <source>[line %1, &lt;%2&gt;]</source>
        <translation>[línea %1, &lt;%2&gt;]</translation>
    </message>
    <message>
        <source>The picture of %1 x %2 pixels needs more than the %3 MB of embedded data that SVG readers take; save the SVG as a file to write the picture beside it</source>
        <translation>La imagen de %1 x %2 píxeles necesita más de los %3 MB de datos incrustados que aceptan los lectores de SVG; guarde el SVG como archivo para escribir la imagen a su lado</translation>
    </message>
    <message>
        <source>Cannot create the picture file %1: %2</source>
        <translation>No se puede crear el archivo de imagen %1: %2</translation>
    </message>
    <message>
        <source>No free name for a picture file beside %1 in %2</source>
        <translation>No hay un nombre libre para un archivo de imagen junto a %1 en %2</translation>
    </message>
    <message>
        <source>Not kept by the SVG file: %1</source>
        <translation>No conservado por el archivo SVG: %1</translation>
    </message>
    <message>
        <source>Pictures too large to embed in the SVG file are written beside it as PNG files, which must stay in its folder: %1</source>
        <translation>Las imágenes demasiado grandes para incrustarlas en el archivo SVG se escriben a su lado como archivos PNG, que deben quedarse en su carpeta: %1</translation>
    </message>
    <message>
        <source>the path data does not start with a move</source>
        <translation>los datos del trazado no empiezan con un movimiento</translation>
    </message>
    <message>
        <source>The text has more than %1 characters</source>
        <translation>El texto tiene más de %1 caracteres</translation>
    </message>
    <message>
        <source>the file ends inside %1</source>
        <translation>el archivo termina dentro de %1</translation>
    </message>
    <message>
        <source>a value is no text</source>
        <translation>un valor no es texto</translation>
    </message>
    <message>
        <source>a processing instruction</source>
        <translation>una instrucción de procesamiento</translation>
    </message>
    <message>
        <source>the XML declaration</source>
        <translation>la declaración XML</translation>
    </message>
    <message>
        <source>a CDATA section</source>
        <translation>una sección CDATA</translation>
    </message>
    <message>
        <source>a comment</source>
        <translation>un comentario</translation>
    </message>
    <message>
        <source>the document type declaration</source>
        <translation>la declaración de tipo de documento</translation>
    </message>
    <message>
        <source>a start tag</source>
        <translation>una etiqueta de apertura</translation>
    </message>
    <message>
        <source>The gradient has more than %1 stops</source>
        <translation>El degradado tiene más de %1 paradas</translation>
    </message>
    <message>
        <source>the element, before its end tag</source>
        <translation>el elemento, antes de su etiqueta de cierre</translation>
    </message>
    <message>
        <source>a picture of %1 x %2 pixels is larger than %3 x %4 or %5 megapixels, the limit of a picture carried in other data</source>
        <translation>una imagen de %1 x %2 píxeles es mayor que %3 x %4 o %5 megapíxeles, el límite de una imagen contenida en otros datos</translation>
    </message>
    <message>
        <source>[Pixel data] palette index %1 beyond the %2 palette entries</source>
        <translation>[Datos de píxeles] índice de paleta %1 más allá de las %2 entradas de la paleta</translation>
    </message>
    <message>
        <source>the file ends inside its 14 bytes</source>
        <translation>el archivo termina dentro de sus 14 bytes</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>el archivo está vacío</translation>
    </message>
    <message>
        <source>the file ends inside the header size field</source>
        <translation>el archivo termina dentro del campo de tamaño de la cabecera</translation>
    </message>
    <message>
        <source>the file ends before it</source>
        <translation>el archivo termina antes</translation>
    </message>
    <message>
        <source>unsupported header size %1</source>
        <translation>tamaño de cabecera %1 no admitido</translation>
    </message>
    <message>
        <source>the file ends inside the header of %1 bytes</source>
        <translation>el archivo termina dentro de la cabecera de %1 bytes</translation>
    </message>
    <message>
        <source>invalid width %1</source>
        <translation>anchura %1 no válida</translation>
    </message>
    <message>
        <source>invalid height %1</source>
        <translation>altura %1 no válida</translation>
    </message>
    <message>
        <source>image of %1 x %2 pixels is too large</source>
        <translation>una imagen de %1 x %2 píxeles es demasiado grande</translation>
    </message>
    <message>
        <source>the file ends inside the %1 masks</source>
        <translation>el archivo termina dentro de las %1 máscaras</translation>
    </message>
    <message>
        <source>the file ends before them</source>
        <translation>el archivo termina antes</translation>
    </message>
    <message>
        <source>%1 palette entries</source>
        <translation>%1 entradas de paleta</translation>
    </message>
    <message>
        <source>it would start at %1, past the end of the file</source>
        <translation>empezarían en %1, más allá del final del archivo</translation>
    </message>
    <message>
        <source>the file ends after %1 of its %2 entries</source>
        <translation>el archivo termina tras %1 de sus %2 entradas</translation>
    </message>
    <message>
        <source>unsupported compression %1</source>
        <translation>compresión %1 no admitida</translation>
    </message>
    <message>
        <source>bit fields need 16 or 32 bits per pixel, not %1</source>
        <translation>los campos de bits necesitan 16 o 32 bits por píxel, no %1</translation>
    </message>
    <message>
        <source>RLE8 needs 8 bits per pixel, not %1</source>
        <translation>RLE8 necesita 8 bits por píxel, no %1</translation>
    </message>
    <message>
        <source>RLE4 needs 4 bits per pixel, not %1</source>
        <translation>RLE4 necesita 4 bits por píxel, no %1</translation>
    </message>
    <message>
        <source>a compressed bitmap cannot be stored top-down</source>
        <translation>un mapa de bits comprimido no se puede almacenar de arriba abajo</translation>
    </message>
    <message>
        <source>missing palette</source>
        <translation>falta la paleta</translation>
    </message>
    <message>
        <source>rows of %1 pixels are too long</source>
        <translation>las filas de %1 píxeles son demasiado largas</translation>
    </message>
    <message>
        <source>pixel data offset %1 beyond the end of the file</source>
        <translation>posición de los datos de píxeles %1 más allá del final del archivo</translation>
    </message>
    <message>
        <source>the file ends inside stored row %1 of %2</source>
        <translation>el archivo termina dentro de la fila almacenada %1 de %2</translation>
    </message>
    <message>
        <source>stored row %1 of %2 is cut short: %3 of its %4 bytes</source>
        <translation>la fila almacenada %1 de %2 está cortada: %3 de sus %4 bytes</translation>
    </message>
    <message>
        <source>[HDR resolution] the resolution line is not recognised</source>
        <translation>[Resolución HDR] la línea de resolución no se reconoce</translation>
    </message>
    <message>
        <source>Unsupported image size!</source>
        <translation>¡Tamaño de imagen no admitido!</translation>
    </message>
    <message>
        <source>scan line %1 of %2</source>
        <translation>línea de exploración %1 de %2</translation>
    </message>
    <message>
        <source>the file ends inside %1; the data is neither flat nor in the 2, 2 run-length layout</source>
        <translation>el archivo termina dentro de %1; los datos no son planos ni están en el formato de longitud de serie 2, 2</translation>
    </message>
    <message>
        <source>FileFormat</source>
        <translation>FileFormat</translation>
    </message>
    <message>
        <source>%1: a packet of length 0 in the %2 component at pixel %3</source>
        <translation>%1: un paquete de longitud 0 en el componente %2 en el píxel %3</translation>
    </message>
    <message>
        <source>%1: a run of %2 at pixel %3 of the %4 component passes the line's %5 pixels</source>
        <translation>%1: una serie de %2 en el píxel %3 del componente %4 sobrepasa los %5 píxeles de la línea</translation>
    </message>
    <message>
        <source>%1: %2 literal bytes at pixel %3 of the %4 component pass the line's %5 pixels</source>
        <translation>%1: %2 bytes literales en el píxel %3 del componente %4 sobrepasan los %5 píxeles de la línea</translation>
    </message>
    <message>
        <source>the file ends inside %1 (%2 component)</source>
        <translation>el archivo termina dentro de %1 (componente %2)</translation>
    </message>
    <message>
        <source>a header line is longer than %1 bytes</source>
        <translation>una línea de cabecera supera los %1 bytes</translation>
    </message>
    <message>
        <source>the header is longer than %1 bytes</source>
        <translation>la cabecera supera los %1 bytes</translation>
    </message>
    <message>
        <source>the file ends inside the magic line</source>
        <translation>el archivo termina dentro de la línea de identificación</translation>
    </message>
    <message>
        <source>the file ends before the blank line that ends the header</source>
        <translation>el archivo termina antes de la línea en blanco que cierra la cabecera</translation>
    </message>
    <message>
        <source>the file ends inside the resolution line</source>
        <translation>el archivo termina dentro de la línea de resolución</translation>
    </message>
    <message>
        <source>empty picture of %1 x %2 pixels</source>
        <translation>imagen vacía de %1 x %2 píxeles</translation>
    </message>
    <message>
        <source>picture of %1 x %2 pixels is too large</source>
        <translation>una imagen de %1 x %2 píxeles es demasiado grande</translation>
    </message>
    <message>
        <source>the file holds %1 bytes of pixel data, %2 x %3 pixels need at least %4</source>
        <translation>el archivo contiene %1 bytes de datos de píxeles, %2 x %3 píxeles necesitan al menos %4</translation>
    </message>
    <message>
        <source>[Frame header] image of %1 x %2 pixels needs more memory than %3 bytes of data can describe</source>
        <translation>[Cabecera de fotograma] una imagen de %1 x %2 píxeles necesita más memoria de la que %3 bytes de datos pueden describir</translation>
    </message>
    <message>
        <source>Can not create JpegFileStruct!</source>
        <translation>¡No se puede crear JpegFileStruct!</translation>
    </message>
    <message>
        <source>Out of memory!</source>
        <translation>¡Memoria insuficiente!</translation>
    </message>
    <message>
        <source>[Frame header] image of %1 x %2 pixels exceeds the reader's limit</source>
        <translation>[Cabecera de fotograma] una imagen de %1 x %2 píxeles supera el límite del lector</translation>
    </message>
    <message>
        <source>The colour profile is too large for a JPEG file!</source>
        <translation>¡El perfil de color es demasiado grande para un archivo JPEG!</translation>
    </message>
    <message>
        <source>the file holds no document block</source>
        <translation>el archivo no contiene ningún bloque de documento</translation>
    </message>
    <message>
        <source>The layer &quot;%1&quot; cannot be stored in this format yet.</source>
        <translation>La capa «%1» aún no se puede guardar en este formato.</translation>
    </message>
    <message>
        <source>the file holds no composite image</source>
        <translation>el archivo no contiene ninguna imagen compuesta</translation>
    </message>
    <message>
        <source>Read beyond of file!</source>
        <translation>¡Lectura más allá del final del archivo!</translation>
    </message>
    <message>
        <source>Invalid block size!</source>
        <translation>¡Tamaño de bloque no válido!</translation>
    </message>
    <message>
        <source>CRC error!</source>
        <translation>¡Error de CRC!</translation>
    </message>
    <message>
        <source>The PDF file would be larger than 2 GiB</source>
        <translation>El archivo PDF superaría los 2 GiB</translation>
    </message>
    <message>
        <source>PDF dictionaries nested too deeply</source>
        <translation>Diccionarios PDF anidados demasiado profundamente</translation>
    </message>
    <message>
        <source>Chunk at %1</source>
        <translation>Bloque en %1</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>the file ends inside its 8 bytes</source>
        <translation>el archivo termina dentro de sus 8 bytes</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's length and type</source>
        <translation>el archivo termina dentro de la longitud y el tipo del bloque</translation>
    </message>
    <message>
        <source>the %1 chunk of %2 bytes runs past the end of the file before any IHDR chunk</source>
        <translation>el bloque %1 de %2 bytes sobrepasa el final del archivo antes de cualquier bloque IHDR</translation>
    </message>
    <message>
        <source>the chunk at %1 lies past the end of the file</source>
        <translation>el bloque en %1 está más allá del final del archivo</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's %1 bytes of data</source>
        <translation>el archivo termina dentro de los %1 bytes de datos del bloque</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's CRC</source>
        <translation>el archivo termina dentro del CRC del bloque</translation>
    </message>
    <message>
        <source>the file has no IHDR chunk</source>
        <translation>el archivo no tiene bloque IHDR</translation>
    </message>
    <message>
        <source>the chunk holds %1 bytes, not 13</source>
        <translation>el bloque contiene %1 bytes, no 13</translation>
    </message>
    <message>
        <source>the stored CRC does not match the chunk</source>
        <translation>el CRC almacenado no coincide con el bloque</translation>
    </message>
    <message>
        <source>the file ends inside the %1 palette entries</source>
        <translation>el archivo termina dentro de las %1 entradas de paleta</translation>
    </message>
    <message>
        <source>IDAT %1 of %2</source>
        <translation>IDAT %1 de %2</translation>
    </message>
    <message>
        <source>the profile name has no end or no compression method follows it</source>
        <translation>el nombre del perfil no tiene final o no le sigue ningún método de compresión</translation>
    </message>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>more than %1 directories</source>
        <translation>más de %1 directorios</translation>
    </message>
    <message>
        <source>directories nested deeper than %1 levels</source>
        <translation>directorios anidados más de %1 niveles</translation>
    </message>
    <message>
        <source>the directory at %1 lies outside the file of %2 bytes</source>
        <translation>el directorio en %1 está fuera del archivo de %2 bytes</translation>
    </message>
    <message>
        <source>the directory at %1 is reached twice</source>
        <translation>el directorio en %1 se alcanza dos veces</translation>
    </message>
    <message>
        <source>%1 entries, more than %2</source>
        <translation>%1 entradas, más de %2</translation>
    </message>
    <message>
        <source>%1 entries run past the end of the file</source>
        <translation>%1 entradas sobrepasan el final del archivo</translation>
    </message>
    <message>
        <source>entry %1 (tag %2) holds %3 bytes at %4, past the end of the file</source>
        <translation>la entrada %1 (etiqueta %2) contiene %3 bytes en %4, más allá del final del archivo</translation>
    </message>
    <message>
        <source>the colour filter repeat pattern is not two short values</source>
        <translation>el patrón de repetición del filtro de color no son dos valores cortos</translation>
    </message>
    <message>
        <source>a colour filter pattern of %1 values without its repeat pattern</source>
        <translation>un patrón de filtro de color de %1 valores sin su patrón de repetición</translation>
    </message>
    <message>
        <source>the colour filter pattern holds %1 values for a %2 x %3 repeat pattern</source>
        <translation>el patrón de filtro de color contiene %1 valores para un patrón de repetición de %2 x %3</translation>
    </message>
    <message>
        <source>a %1 x %2 colour filter repeat pattern</source>
        <translation>un patrón de repetición del filtro de color de %1 x %2</translation>
    </message>
    <message>
        <source>Missing 'svg' section!</source>
        <translation>¡Falta la sección «svg»!</translation>
    </message>
    <message>
        <source>an element</source>
        <translation>un elemento</translation>
    </message>
    <message>
        <source>[Colour map] pixel value %1 outside the colour map (entries %2 to %3)</source>
        <translation>[Mapa de colores] valor de píxel %1 fuera del mapa de colores (entradas %2 a %3)</translation>
    </message>
    <message>
        <source>file shorter than a header</source>
        <translation>archivo más corto que una cabecera</translation>
    </message>
    <message>
        <source>colour-map type %1</source>
        <translation>tipo de mapa de colores %1</translation>
    </message>
    <message>
        <source>image type %1</source>
        <translation>tipo de imagen %1</translation>
    </message>
    <message>
        <source>colour-map entries of %1 bits</source>
        <translation>entradas de mapa de colores de %1 bits</translation>
    </message>
    <message>
        <source>colour-mapped image without a colour map</source>
        <translation>imagen indexada sin mapa de colores</translation>
    </message>
    <message>
        <source>colour-map indices of %1 bits</source>
        <translation>índices de mapa de colores de %1 bits</translation>
    </message>
    <message>
        <source>true-colour pixels of %1 bits</source>
        <translation>píxeles de color verdadero de %1 bits</translation>
    </message>
    <message>
        <source>grey pixels of %1 bits</source>
        <translation>píxeles grises de %1 bits</translation>
    </message>
    <message>
        <source>empty image of %1 x %2 pixels</source>
        <translation>imagen vacía de %1 x %2 píxeles</translation>
    </message>
    <message>
        <source>image ID and colour map reach past the end of the file</source>
        <translation>el identificador de imagen y el mapa de colores sobrepasan el final del archivo</translation>
    </message>
    <message>
        <source>the file ends after %1 of its %2 bytes</source>
        <translation>el archivo termina tras %1 de sus %2 bytes</translation>
    </message>
    <message>
        <source>the file ends inside the image ID of %1 bytes</source>
        <translation>el archivo termina dentro del identificador de imagen de %1 bytes</translation>
    </message>
    <message>
        <source>the file ends inside the colour map of %1 bytes</source>
        <translation>el archivo termina dentro del mapa de colores de %1 bytes</translation>
    </message>
    <message>
        <source>the file ends inside the run-length packets of stored row %1 of %2</source>
        <translation>el archivo termina dentro de los paquetes de longitud de serie de la fila almacenada %1 de %2</translation>
    </message>
    <message>
        <source>Can not create TiffFileStruct!</source>
        <translation>¡No se puede crear TiffFileStruct!</translation>
    </message>
    <message>
        <source>BigTIFF files are not supported!</source>
        <translation>¡Los archivos BigTIFF no se admiten!</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Cabecera</translation>
    </message>
    <message>
        <source>the file ends inside the header</source>
        <translation>el archivo termina dentro de la cabecera</translation>
    </message>
    <message>
        <source>the first directory's offset %1 points into the header</source>
        <translation>la posición %1 del primer directorio apunta dentro de la cabecera</translation>
    </message>
    <message>
        <source>the first directory's offset %1 lies past the end of the file (%2 bytes)</source>
        <translation>la posición %1 del primer directorio está más allá del final del archivo (%2 bytes)</translation>
    </message>
    <message>
        <source>the directory at %1 has no entries</source>
        <translation>el directorio en %1 no tiene entradas</translation>
    </message>
    <message>
        <source>the directory at %1 with %2 entries runs past the end of the file</source>
        <translation>el directorio en %1 con %2 entradas sobrepasa el final del archivo</translation>
    </message>
    <message>
        <source>the directory at %1 cannot be read</source>
        <translation>el directorio en %1 no se puede leer</translation>
    </message>
    <message>
        <source>the directory is empty</source>
        <translation>el directorio está vacío</translation>
    </message>
    <message>
        <source>Image width is zero!</source>
        <translation>¡La anchura de la imagen es cero!</translation>
    </message>
    <message>
        <source>Image height is zero!</source>
        <translation>¡La altura de la imagen es cero!</translation>
    </message>
    <message>
        <source>Invalid bit depth!</source>
        <translation>¡Profundidad de bits no válida!</translation>
    </message>
    <message>
        <source>the directory has no StripOffsets or TileOffsets</source>
        <translation>el directorio no tiene StripOffsets ni TileOffsets</translation>
    </message>
    <message>
        <source>unusable YCbCrSubSampling</source>
        <translation>YCbCrSubSampling inutilizable</translation>
    </message>
    <message>
        <source>YCbCr samples of %1 bits</source>
        <translation>muestras YCbCr de %1 bits</translation>
    </message>
    <message>
        <source>unsupported PhotometricInterpretation %1</source>
        <translation>PhotometricInterpretation %1 no admitida</translation>
    </message>
    <message>
        <source>2 samples a pixel and no PhotometricInterpretation or ExtraSamples</source>
        <translation>2 muestras por píxel y ni PhotometricInterpretation ni ExtraSamples</translation>
    </message>
    <message>
        <source>%1 samples a pixel and no PhotometricInterpretation</source>
        <translation>%1 muestras por píxel y ninguna PhotometricInterpretation</translation>
    </message>
    <message>
        <source>tile %1</source>
        <translation>mosaico %1</translation>
    </message>
    <message>
        <source>strip %1</source>
        <translation>franja %1</translation>
    </message>
    <message>
        <source>%1: its compressed data does not decode</source>
        <translation>%1: sus datos comprimidos no se decodifican</translation>
    </message>
    <message>
        <source>%1 ends inside its compressed data</source>
        <translation>%1 termina dentro de sus datos comprimidos</translation>
    </message>
    <message>
        <source>%1 starts past the file</source>
        <translation>%1 empieza más allá del archivo</translation>
    </message>
    <message>
        <source>%1 ends before its rows</source>
        <translation>%1 termina antes de sus filas</translation>
    </message>
    <message>
        <source>image size %1 x %2 exceeds the reader limits</source>
        <translation>el tamaño de imagen %1 x %2 supera los límites del lector</translation>
    </message>
    <message>
        <source>palette images of %1-bit%2 samples are not supported</source>
        <translation>las imágenes de paleta con muestras de %1 bits%2 no se admiten</translation>
    </message>
    <message>
        <source> floating-point</source>
        <translation> en coma flotante</translation>
    </message>
    <message>
        <source>palette image without a colour map</source>
        <translation>imagen de paleta sin mapa de colores</translation>
    </message>
    <message>
        <source>%1 colour map entries</source>
        <translation>%1 entradas de mapa de colores</translation>
    </message>
    <message>
        <source>%1 samples per pixel are too few for the colour model</source>
        <translation>%1 muestras por píxel son demasiado pocas para el modelo de color</translation>
    </message>
    <message>
        <source>%1 samples per pixel</source>
        <translation>%1 muestras por píxel</translation>
    </message>
    <message>
        <source>invalid tile size %1 x %2</source>
        <translation>tamaño de mosaico %1 x %2 no válido</translation>
    </message>
    <message>
        <source>a stored row of %1 pixels is too long</source>
        <translation>una fila almacenada de %1 píxeles es demasiado larga</translation>
    </message>
    <message>
        <source>tiles of %1 x %2 are too large</source>
        <translation>los mosaicos de %1 x %2 son demasiado grandes</translation>
    </message>
    <message>
        <source>%1 offsets for %2 %3</source>
        <translation>%1 posiciones para %2 %3</translation>
    </message>
    <message>
        <source>tiles</source>
        <translation>mosaicos</translation>
    </message>
    <message>
        <source>strips</source>
        <translation>franjas</translation>
    </message>
    <message>
        <source>%1 runs past the file</source>
        <translation>%1 sobrepasa el archivo</translation>
    </message>
    <message>
        <source>the file would exceed 4 GiB, the largest size TIFF offsets can address</source>
        <translation>el archivo superaría los 4 GiB, el mayor tamaño que pueden direccionar las posiciones de TIFF</translation>
    </message>
    <message>
        <source>Image types</source>
        <translation>Tipos de imagen</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Select file to open</source>
        <translation>Seleccione el archivo que desea abrir</translation>
    </message>
    <message>
        <source>Select one or more files to open</source>
        <translation>Seleccione uno o varios archivos que desea abrir</translation>
    </message>
    <message>
        <source>The layers of the source are kept; the result is added on top of them as a new layer.</source>
        <translation>Las capas del origen se conservan; el resultado se añade encima como una capa nueva.</translation>
    </message>
    <message>
        <source>The layers of the source are merged: the result is saved as one flat picture.</source>
        <translation>Las capas del origen se combinan: el resultado se guarda como una sola imagen plana.</translation>
    </message>
    <message>
        <source>Transparency</source>
        <comment>Attention</comment>
        <translation>Transparencia</translation>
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
        <translation>Capas</translation>
    </message>
    <message>
        <source>Not Raster Layers</source>
        <comment>Attention</comment>
        <translation>Capas no rasterizadas</translation>
    </message>
    <message>
        <source>Smart Objects</source>
        <comment>Attention</comment>
        <translation>Objetos inteligentes</translation>
    </message>
    <message>
        <source>Paths</source>
        <comment>Attention</comment>
        <translation>Trazados</translation>
    </message>
    <message>
        <source>Selections</source>
        <comment>Attention</comment>
        <translation>Selecciones</translation>
    </message>
    <message>
        <source>Color Space</source>
        <comment>Attention</comment>
        <translation>Espacio de color</translation>
    </message>
    <message>
        <source>Bit Depth</source>
        <comment>Attention</comment>
        <translation>Profundidad de bits</translation>
    </message>
    <message>
        <source>Zorpa Info</source>
        <comment>Attention</comment>
        <translation>Información Zorpa</translation>
    </message>
    <message>
        <source>Writing to a file with the extension '%1' will lose the: %2,
Change the format to '%3'</source>
        <comment>Attention</comment>
        <translation>Al escribir en un archivo con la extensión «%1» se perderá: %2,
Cambie el formato a «%3»</translation>
    </message>
    <message>
        <source>Lost data</source>
        <comment>Attention</comment>
        <translation>Datos perdidos</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>[RIFF] the chunks are damaged or cut short</source>
        <translation>[RIFF] los bloques están dañados o cortados</translation>
    </message>
    <message>
        <source>[ANMF] the file holds no frame to show</source>
        <translation>[ANMF] el archivo no contiene ningún fotograma que mostrar</translation>
    </message>
    <message>
        <source>[image data] the data ends inside the picture</source>
        <translation>[datos de imagen] los datos terminan dentro de la imagen</translation>
    </message>
    <message>
        <source>[image data] the bitstream does not decode</source>
        <translation>[datos de imagen] el flujo de bits no se decodifica</translation>
    </message>
    <message>
        <source>[image data] the bitstream uses a feature libwebp does not decode</source>
        <translation>[datos de imagen] el flujo de bits usa una función que libwebp no decodifica</translation>
    </message>
    <message>
        <source>[image data] the bitstream does not decode (status %1)</source>
        <translation>[datos de imagen] el flujo de bits no se decodifica (estado %1)</translation>
    </message>
    <message>
        <source>[RIFF] the file cannot be read from its start</source>
        <translation>[RIFF] el archivo no se puede leer desde su inicio</translation>
    </message>
    <message>
        <source>[RIFF] %1 of the file's %2 bytes could be read</source>
        <translation>[RIFF] se pudieron leer %1 de los %2 bytes del archivo</translation>
    </message>
    <message>
        <source>[RIFF] the chunks or the header of the first frame do not read</source>
        <translation>[RIFF] los bloques o la cabecera del primer fotograma no se leen</translation>
    </message>
    <message>
        <source>The image cannot be converted to RGB.</source>
        <translation>La imagen no se puede convertir a RGB.</translation>
    </message>
    <message>
        <source>The image is too large for WebP (at most 16383 pixels a side).</source>
        <translation>La imagen es demasiado grande para WebP (como máximo 16383 píxeles por lado).</translation>
    </message>
    <message>
        <source>WebP encoding failed (error %1).</source>
        <translation>La codificación WebP ha fallado (error %1).</translation>
    </message>
    <message>
        <source>The text takes too many measurements to lay out</source>
        <translation>El texto necesita demasiadas mediciones para maquetarse</translation>
    </message>
    <message>
        <source>the image data does not inflate (%1)</source>
        <translation>los datos de imagen no se descomprimen (%1)</translation>
    </message>
    <message>
        <source>the directory at %1 lies past the end of the file (%2 bytes)</source>
        <translation>el directorio en %1 está más allá del final del archivo (%2 bytes)</translation>
    </message>
    <message>
        <source>the directory at %1 with %2 entries runs past the end of the file (%3 bytes)</source>
        <translation>el directorio en %1 con %2 entradas sobrepasa el final del archivo (%3 bytes)</translation>
    </message>
    <message>
        <source>the %1 values of tag %2%3 at offset %4 run past the end of the file (%5 bytes)</source>
        <translation>los %1 valores de la etiqueta %2%3 en la posición %4 sobrepasan el final del archivo (%5 bytes)</translation>
    </message>
    <message>
        <source>document path (not read back as a path)</source>
        <translation>trazado de documento (no se vuelve a leer como trazado)</translation>
    </message>
    <message>
        <source>its Deflate data does not inflate (%1)</source>
        <translation>sus datos Deflate no se descomprimen (%1)</translation>
    </message>
    <message>
        <source>IDAT chunks are not consecutive!</source>
        <translation>¡Los bloques IDAT no son consecutivos!</translation>
    </message>
    <message>
        <source>Missing 'IDAT' chunk!</source>
        <translation>¡Falta el bloque «IDAT»!</translation>
    </message>
    <message>
        <source>Missing 'IEND' chunk!</source>
        <translation>¡Falta el bloque «IEND»!</translation>
    </message>
    <message>
        <source>Invalid color type!</source>
        <translation>¡Tipo de color no válido!</translation>
    </message>
    <message>
        <source>Unknown compression method!</source>
        <translation>¡Método de compresión desconocido!</translation>
    </message>
    <message>
        <source>Unknown filter method!</source>
        <translation>¡Método de filtrado desconocido!</translation>
    </message>
    <message>
        <source>Unknown interlace method!</source>
        <translation>¡Método de entrelazado desconocido!</translation>
    </message>
    <message>
        <source>Invalid palette size!</source>
        <translation>¡Tamaño de paleta no válido!</translation>
    </message>
    <message>
        <source>Unknown profile compression method!</source>
        <translation>¡Método de compresión del perfil desconocido!</translation>
    </message>
    <message>
        <source>the %1 values of tag %2 at offset %3 run past the end of the file (%4 bytes), and tag %5 after them is not read</source>
        <translation>los %1 valores de la etiqueta %2 en la posición %3 sobrepasan el final del archivo (%4 bytes), y la etiqueta %5 que los sigue no se lee</translation>
    </message>
    <message>
        <source>the %1 values of tag %2 at offset %3 run past the end of the file (%4 bytes)</source>
        <translation>los %1 valores de la etiqueta %2 en la posición %3 sobrepasan el final del archivo (%4 bytes)</translation>
    </message>
    <message>
        <source>The file's texts need more memory than the limit of %1 MiB for a file of %2 KiB</source>
        <translation>Los textos del archivo necesitan más memoria que el límite de %1 MiB para un archivo de %2 KiB</translation>
    </message>
    <message>
        <source>the value of tag %1 at offset %2 runs past the end of the file (%3 bytes)</source>
        <translation>el valor de la etiqueta %1 en la posición %2 sobrepasa el final del archivo (%3 bytes)</translation>
    </message>
    <message>
        <source>, and tag %1 after it is not read</source>
        <translation>, y la etiqueta %1 que lo sigue no se lee</translation>
    </message>
    <message>
        <source>the file ends before the sensor data does</source>
        <translation>el archivo termina antes que los datos del sensor</translation>
    </message>
    <message>
        <source>Work Path</source>
        <translation>Trazado de trabajo</translation>
    </message>
    <message>
        <source>Layer and mask information</source>
        <translation>Información de capas y máscaras</translation>
    </message>
    <message>
        <source>Color mode data</source>
        <translation>Datos del modo de color</translation>
    </message>
    <message>
        <source>Image resources</source>
        <translation>Recursos de imagen</translation>
    </message>
    <message>
        <source>Image resource</source>
        <translation>Recurso de imagen</translation>
    </message>
    <message>
        <source>Image data</source>
        <translation>Datos de imagen</translation>
    </message>
    <message>
        <source>Layer record</source>
        <translation>Registro de capa</translation>
    </message>
    <message>
        <source>Layer tree</source>
        <translation>Árbol de capas</translation>
    </message>
    <message>
        <source>Global block</source>
        <translation>Bloque global</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Capa</translation>
    </message>
    <message>
        <source>block</source>
        <translation>bloque</translation>
    </message>
    <message>
        <source>channel</source>
        <translation>canal</translation>
    </message>
    <message>
        <source>the offset of the next directory at %1 runs past the end of the file (%2 bytes)</source>
        <translation>el desplazamiento del directorio siguiente en %1 va más allá del final del archivo (%2 bytes)</translation>
    </message>
    <message>
        <source>The file makes more than %1 elements (copies that &quot;use&quot; makes included), the limit of one SVG file</source>
        <translation>El archivo genera más de %1 elementos (incluidas las copias que hace «use»), el límite de un archivo SVG</translation>
    </message>
    <message>
        <source>The file makes more than %1 layers, the limit of one SVG file</source>
        <translation>El archivo genera más de %1 capas, el límite de un archivo SVG</translation>
    </message>
    <message>
        <source>oval radial gradients (drawn as circles)</source>
        <translation>degradados radiales ovalados (dibujados como círculos)</translation>
    </message>
    <message>
        <source>gradient strokes (drawn in one colour)</source>
        <translation>trazos con degradado (dibujados en un solo color)</translation>
    </message>
    <message>
        <source>outlines of text (not drawn)</source>
        <translation>contornos de texto (no se dibujan)</translation>
    </message>
    <message>
        <source>focal radii of radial gradients (taken as 0)</source>
        <translation>radios focales de degradados radiales (tomados como 0)</translation>
    </message>
    <message>
        <source>blend modes (mix-blend-mode, drawn normal)</source>
        <translation>modos de fusión (mix-blend-mode, dibujados en normal)</translation>
    </message>
    <message>
        <source>text flowed into a shape (drawn on one line)</source>
        <translation>texto ajustado a una forma (dibujado en una sola línea)</translation>
    </message>
    <message>
        <source>letter spacing of text</source>
        <translation>espaciado entre letras del texto</translation>
    </message>
    <message>
        <source>The file is larger than the program opens.</source>
        <translation>El archivo es más grande de lo que el programa abre.</translation>
    </message>
    <message>
        <source>Drawn otherwise than the source SVG file says, and written as drawn: %1</source>
        <translation>Dibujado de otro modo que lo que indica el archivo SVG de origen, y escrito tal como se dibuja: %1</translation>
    </message>
    <message>
        <source>gradient fills of text (drawn in one colour)</source>
        <translation>rellenos de degradado en texto (dibujados en un solo color)</translation>
    </message>
    <message>
        <source>stroke widths between whole pixels (rounded)</source>
        <translation>grosores de trazo entre píxeles enteros (redondeados)</translation>
    </message>
    <message>
        <source>outlines of text</source>
        <translation>contornos del texto</translation>
    </message>
    <message>
        <source>Drawn as the source SVG file says, but only an SVG file keeps: %1</source>
        <translation>Dibujado como indica el archivo SVG de origen, pero solo un archivo SVG conserva: %1</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, before it</source>
        <translation>el archivo termina tras %1 bytes, antes de él</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the %2 segment before it</source>
        <translation>el archivo termina tras %1 bytes, dentro del segmento %2 que lo precede</translation>
    </message>
    <message>
        <source>the directory of its entries cannot be read</source>
        <translation>el directorio de sus entradas no se puede leer</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, before the directory of its entries</source>
        <translation>el archivo termina tras %1 bytes, antes del directorio de sus entradas</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the entry “%2” and before the directory of its entries</source>
        <translation>el archivo termina tras %1 bytes, dentro de la entrada «%2» y antes del directorio de sus entradas</translation>
    </message>
    <message>
        <source>Frame header</source>
        <translation>Cabecera de trama</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archivo comprimido</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the directory of its entries</source>
        <translation>el archivo termina tras %1 bytes, dentro del directorio de sus entradas</translation>
    </message>
    <message>
        <source>The folder %1 does not exist: %2 cannot be saved there</source>
        <translation>La carpeta %1 no existe: %2 no se puede guardar allí</translation>
    </message>
    <message>
        <source>its compressed data goes on past its %1 bytes</source>
        <translation>sus datos comprimidos continúan más allá de sus %1 bytes</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>copy</source>
        <translation>copia</translation>
    </message>
    <message>
        <source>This filter does not work on the smart object.</source>
        <translation>Este efecto no funciona en el objeto inteligente.</translation>
    </message>
    <message>
        <source>Smart Filter</source>
        <translation>Filtro inteligente</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Capa %1</translation>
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
        <translation>Degradado nuevo</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Do you want to delete %1?</source>
        <translation>¿Desea eliminar %1?</translation>
    </message>
    <message>
        <source>Import Gradients Library</source>
        <translation>Importar biblioteca de degradados</translation>
    </message>
    <message>
        <source>Importing %1 replaces your gradients. Do you want to continue?</source>
        <translation>Importar %1 reemplaza sus degradados. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>Gradients Library Files</source>
        <translation>Archivos de biblioteca de degradados</translation>
    </message>
    <message>
        <source>Export Gradients Library</source>
        <translation>Exportar biblioteca de degradados</translation>
    </message>
    <message>
        <source>Reverse Gradient</source>
        <translation>Invertir degradado</translation>
    </message>
</context>
<context>
    <name>GradientLibrary</name>
    <message>
        <source>New Gradient</source>
        <translation>Degradado nuevo</translation>
    </message>
    <message>
        <source>Delete Gradient</source>
        <translation>Eliminar degradado</translation>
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
        <translation>Formulario</translation>
    </message>
</context>
<context>
    <name>GradientEditor</name>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
</context>
<context>
    <name>ImageWindow</name>
    <message>
        <source>After</source>
        <translation>Después</translation>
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
        <translation>Las guías están bloqueadas</translation>
    </message>
</context>
<context>
    <name>ColorDialog</name>
    <message>
        <source>Select Color</source>
        <translation>Elegir color</translation>
    </message>
    <message>
        <source>ColorDialog</source>
        <translation>Selector de color</translation>
    </message>
    <message>
        <source>Web Colors #</source>
        <translation>Colores web #</translation>
    </message>
    <message>
        <source>Current color</source>
        <translation>Color actual</translation>
    </message>
    <message>
        <source>Previous color</source>
        <translation>Color anterior</translation>
    </message>
    <message>
        <source>Before the previous color</source>
        <translation>Color antes del anterior</translation>
    </message>
    <message>
        <source>Add to Custom Colors</source>
        <translation>Añadir a colores personalizados</translation>
    </message>
    <message>
        <source>Custom colors</source>
        <translation>Colores personalizados</translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
</context>
<context>
    <name>ZorpaImage</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Processing image</source>
        <translation>Procesando la imagen</translation>
    </message>
    <message>
        <source>Error: unknown plugin mode</source>
        <translation>Error: modo de complemento desconocido</translation>
    </message>
    <message>
        <source>The parameters of this effect are too long to keep for the host application</source>
        <translation>Los parámetros de este efecto son demasiado largos para conservarlos en la aplicación anfitriona</translation>
    </message>
    <message>
        <source>Error of parsing of parameter block</source>
        <translation>Error al analizar el bloque de parámetros</translation>
    </message>
    <message>
        <source>Error of opening of archive</source>
        <translation>Error al abrir el archivo comprimido</translation>
    </message>
    <message>
        <source>Error loading image data from host application</source>
        <translation>Error al cargar los datos de imagen desde la aplicación anfitriona</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Error al devolver los datos de imagen a la aplicación anfitriona</translation>
    </message>
    <message>
        <source>The parameters from the host application cannot be used</source>
        <translation>Los parámetros de la aplicación anfitriona no se pueden usar</translation>
    </message>
</context>
<context>
    <name>NewsButton</name>
    <message>
        <source>Notifications</source>
        <translation>Notificaciones</translation>
    </message>
    <message>
        <source>Notifications_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Notificaciones&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Novedades del programa: marcos nuevos, actualizaciones y ofertas.</translation>
    </message>
</context>
<context>
    <name>NewsWidgetsContainer</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>There is no news yet.</source>
        <translation>Todavía no hay noticias.</translation>
    </message>
    <message>
        <source>There is no news: no news feed is set up.</source>
        <translation>No hay noticias: no se ha configurado ninguna fuente de noticias.</translation>
    </message>
</context>
<context>
    <name>PrintFilter</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>No printer found</source>
        <translation>No se encontró ninguna impresora</translation>
    </message>
    <message>
        <source>PDF file</source>
        <translation>Archivo PDF</translation>
    </message>
    <message>
        <source>The PDF file could not be written: %1</source>
        <translation>No se pudo escribir el archivo PDF: %1</translation>
    </message>
    <message>
        <source>Print to a PDF file</source>
        <translation>Imprimir en un archivo PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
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
        <translation>pulgadas</translation>
    </message>
    <message>
        <source>Document Profile</source>
        <translation>Perfil del documento</translation>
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
        <translation>pulg.</translation>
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
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Click to choose your own picture</source>
        <translation>Haga clic para elegir su propia imagen</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>pixels</source>
        <translation>píxeles</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>pulgadas</translation>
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
        <translation>puntos</translation>
    </message>
    <message>
        <source>picas</source>
        <translation>picas</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>por ciento</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Medida</translation>
    </message>
    <message>
        <source>px</source>
        <comment>Short</comment>
        <translation>px</translation>
    </message>
    <message>
        <source>in</source>
        <comment>Short</comment>
        <translation>pulg.</translation>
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
        <translation>Escala de grises</translation>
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
        <translation>Espacio de trabajo %1 - %2</translation>
    </message>
    <message>
        <source>Display%1 - %2</source>
        <translation>Pantalla%1 - %2</translation>
    </message>
    <message>
        <source>Import profile</source>
        <translation>Importar perfil</translation>
    </message>
    <message>
        <source>Incompatible profile color space</source>
        <translation>El espacio de color del perfil no es compatible</translation>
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
        <translation>Invertir el orden de las filas</translation>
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
        <translation>Transparencia</translation>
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
        <translation>Invertir el orden de las filas</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparencia</translation>
    </message>
    <message>
        <source>Packed</source>
        <translation>Empaquetado</translation>
    </message>
</context>
<context>
    <name>WorkSpaceWindow</name>
    <message>
        <source>Blending Options...</source>
        <translation>Opciones de fusión...</translation>
    </message>
    <message>
        <source>Blending Options</source>
        <translation>Opciones de fusión</translation>
    </message>
</context>
<context>
    <name>Adjustments</name>
    <message>
        <source>Levels</source>
        <translation>Niveles</translation>
    </message>
    <message>
        <source>Curves</source>
        <translation>Curvas</translation>
    </message>
    <message>
        <source>Brightness/Contrast</source>
        <translation>Brillo/Contraste</translation>
    </message>
    <message>
        <source>Vibrance/Saturation</source>
        <translation>Intensidad/Saturación</translation>
    </message>
    <message>
        <source>HueSaturation</source>
        <translation>Tono/Saturación</translation>
    </message>
    <message>
        <source>ColorBalance</source>
        <translation>Equilibrio de color</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Invertir</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Umbral</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Posterizar</translation>
    </message>
    <message>
        <source>Black &amp;&amp; White</source>
        <translation>Blanco &amp;&amp; negro</translation>
    </message>
    <message>
        <source>PhotoFilter</source>
        <translation>Filtro de fotografía</translation>
    </message>
    <message>
        <source>GradientMapSolid</source>
        <translation>Mapa de degradado</translation>
    </message>
    <message>
        <source>GradientMapNoise</source>
        <translation>Mapa de degradado (ruido)</translation>
    </message>
    <message>
        <source>SelectiveColor</source>
        <translation>Corrección selectiva</translation>
    </message>
    <message>
        <source>3D LUT</source>
        <translation>LUT 3D</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Exposición</translation>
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
        <translation>Rojos</translation>
    </message>
    <message>
        <source>Yellows</source>
        <translation>Amarillos</translation>
    </message>
    <message>
        <source>Greens</source>
        <translation>Verdes</translation>
    </message>
    <message>
        <source>Cyans</source>
        <translation>Cianes</translation>
    </message>
    <message>
        <source>Blues</source>
        <translation>Azules</translation>
    </message>
    <message>
        <source>Magentas</source>
        <translation>Magentas</translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation>Colorear</translation>
    </message>
    <message>
        <source>HueColorize</source>
        <translation>Tono</translation>
    </message>
    <message>
        <source>SaturationColorize</source>
        <translation>Saturación</translation>
    </message>
    <message>
        <source>LighnessColorize</source>
        <translation>Luminosidad</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Tono</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturación</translation>
    </message>
    <message>
        <source>Lighness</source>
        <translation>Luminosidad</translation>
    </message>
</context>
<context>
    <name>SelectiveColorUIClass</name>
    <message>
        <source>Reds</source>
        <translation>Rojos</translation>
    </message>
    <message>
        <source>Yellows</source>
        <translation>Amarillos</translation>
    </message>
    <message>
        <source>Greens</source>
        <translation>Verdes</translation>
    </message>
    <message>
        <source>Cyans</source>
        <translation>Cianes</translation>
    </message>
    <message>
        <source>Blues</source>
        <translation>Azules</translation>
    </message>
    <message>
        <source>Magentas</source>
        <translation>Magentas</translation>
    </message>
    <message>
        <source>Whites</source>
        <translation>Blancos</translation>
    </message>
    <message>
        <source>Neutrals</source>
        <translation>Neutros</translation>
    </message>
    <message>
        <source>Blacks</source>
        <translation>Negros</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Colores</translation>
    </message>
    <message>
        <source>Relative</source>
        <translation>Relativo</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cian</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Yallow</source>
        <translation>Amarillo</translation>
    </message>
</context>
<context>
    <name>PhotoFilter</name>
    <message>
        <source>Warming Filter (85)</source>
        <translation>Filtro cálido (85)</translation>
    </message>
    <message>
        <source>Warming Filter (LBA)</source>
        <translation>Filtro cálido (LBA)</translation>
    </message>
    <message>
        <source>Warming Filter(81)</source>
        <translation>Filtro cálido (81)</translation>
    </message>
    <message>
        <source>Cooling Filter (80)</source>
        <translation>Filtro frío (80)</translation>
    </message>
    <message>
        <source>Cooling Filter (LBB)</source>
        <translation>Filtro frío (LBB)</translation>
    </message>
    <message>
        <source>Cooling Filter (82)</source>
        <translation>Filtro frío (82)</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Naranja</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cian</translation>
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
        <translation>Sepia</translation>
    </message>
    <message>
        <source>Deep Red (85)</source>
        <translation>Rojo intenso (85)</translation>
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
        <translation>Amarillo intenso (85)</translation>
    </message>
    <message>
        <source>Underwater</source>
        <translation>Subacuático</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>outlineForeground_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color del filtro&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Haga clic en la muestra para elegir el color del filtro.</translation>
    </message>
    <message>
        <source>Lightness Coefficient</source>
        <translation>Densidad</translation>
    </message>
    <message>
        <source>Preserve Luminocity</source>
        <translation>Preservar luminosidad</translation>
    </message>
</context>
<context>
    <name>CombinerUI</name>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Modo de fusión</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Opacidad de relleno</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canales</translation>
    </message>
    <message>
        <source>Blend If</source>
        <translation>Fusionar si</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>Esta capa</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>Capa subyacente</translation>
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
        <translation>Relieve</translation>
    </message>
    <message>
        <source>Scarf</source>
        <translation>Chaflán</translation>
    </message>
</context>
<context>
    <name>Exposure</name>
    <message>
        <source>Exposure</source>
        <translation>Exposición</translation>
    </message>
</context>
<context>
    <name>Brushes</name>
    <message>
        <source>Defaults</source>
        <translation>Valores predeterminados</translation>
    </message>
    <message>
        <source>Point Sample</source>
        <translation>Muestra puntual</translation>
    </message>
    <message>
        <source>3 x 3 Average</source>
        <translation>Promedio de 3 x 3</translation>
    </message>
    <message>
        <source>5 x 5 Average</source>
        <translation>Promedio de 5 x 5</translation>
    </message>
    <message>
        <source>11 x 11 Average</source>
        <translation>Promedio de 11 x 11</translation>
    </message>
    <message>
        <source>31 x 31 Average</source>
        <translation>Promedio de 31 x 31</translation>
    </message>
    <message>
        <source>51 x 51 Average</source>
        <translation>Promedio de 51 x 51</translation>
    </message>
    <message>
        <source>Show Sampling Ring</source>
        <translation>Mostrar anillo de muestra</translation>
    </message>
</context>
<context>
    <name>SampleTab</name>
    <message>
        <source>Fit To View</source>
        <translation>Ajustar a la vista</translation>
    </message>
    <message>
        <source>Fill View</source>
        <translation>Llenar la vista</translation>
    </message>
</context>
<context>
    <name>ChannelType</name>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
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
        <translation>Todos los canales</translation>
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
        <translation>Restablecer con datos lineales</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Color Model</source>
        <translation>Modelo de color</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Comentarios</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Created by</source>
        <translation>Creado por</translation>
    </message>
    <message>
        <source>Creating</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Cube dimension</source>
        <translation>Tamaño del cubo</translation>
    </message>
    <message>
        <source>Curve table size</source>
        <translation>Tamaño de la tabla de curva</translation>
    </message>
    <message>
        <source>Deselect all grid nodes</source>
        <translation>Deseleccionar todos los nodos</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Deseleccionar</translation>
    </message>
    <message>
        <source>Error during saving of file</source>
        <translation>Error al guardar el archivo</translation>
    </message>
    <message>
        <source>Error: cube size is not the square of hald-level</source>
        <translation>Error: el tamaño del cubo no es el cuadrado del nivel Hald</translation>
    </message>
    <message>
        <source>Exit with saving to preset</source>
        <translation>Salir guardando en el ajuste</translation>
    </message>
    <message>
        <source>Exit without saving</source>
        <translation>Salir sin guardar</translation>
    </message>
    <message>
        <source>Export LUT to specified file</source>
        <translation>Exportar la LUT a un archivo</translation>
    </message>
    <message>
        <source>Export LUT</source>
        <translation>Exportar LUT</translation>
    </message>
    <message>
        <source>File name not specified</source>
        <translation>No se indicó el nombre del archivo</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>Nombre del archivo:</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Interpolation method</source>
        <translation>Método de interpolación</translation>
    </message>
    <message>
        <source>Invalid preset name</source>
        <translation>Nombre de ajuste no válido</translation>
    </message>
    <message>
        <source>LUT Editor</source>
        <translation>Editor de LUT</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Luminance correction of current node</source>
        <translation>Corrección de luminancia del nodo actual</translation>
    </message>
    <message>
        <source>Make Hald Image and write to file</source>
        <translation>Crear una imagen Hald y escribirla en un archivo</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Método</translation>
    </message>
    <message>
        <source>No data to save</source>
        <translation>No hay datos que guardar</translation>
    </message>
    <message>
        <source>Node Grid Size</source>
        <translation>Tamaño de la cuadrícula</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Overwrite preset?</source>
        <translation>¿Sobrescribir el ajuste?</translation>
    </message>
    <message>
        <source>Preset name not specified</source>
        <translation>No se indicó el nombre del ajuste</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Restore of initial state</source>
        <translation>Restaurar el estado inicial</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Save to Hald image</source>
        <translation>Guardar como imagen Hald</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Select all grid nodes</source>
        <translation>Seleccionar todos los nodos</translation>
    </message>
    <message>
        <source>Sizes</source>
        <translation>Tamaños</translation>
    </message>
    <message>
        <source>Tetrahedral</source>
        <translation>Tetraédrica</translation>
    </message>
    <message>
        <source>Text data</source>
        <translation>Datos de texto</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation>Trilineal</translation>
    </message>
    <message>
        <source>Write to file</source>
        <translation>Escribir en archivo</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Mínima</translation>
    </message>
    <message>
        <source>Very Low</source>
        <translation>Muy baja</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Baja</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Very High</source>
        <translation>Muy alta</translation>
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
        <translation>Añadir:</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Bold Style</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>Italic Style</source>
        <translation>Cursiva</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Subrayado</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>Font</comment>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Stretch, %</source>
        <translation>Espaciado, %</translation>
    </message>
    <message>
        <source>Image Scale</source>
        <comment>Font</comment>
        <translation>Escala</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Escala de grises</translation>
    </message>
    <message>
        <source>Turn 90</source>
        <translation>Girar 90°</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>signImageBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Imagen&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Haga clic en la muestra para cargar su propia imagen (mejor un PNG con transparencia).</translation>
    </message>
    <message>
        <source>page_Text Use Text</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Añadir texto o marca de agua&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Active la casilla para añadir un texto o una marca de agua a la imagen.</translation>
    </message>
    <message>
        <source>signColorBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Texto&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Active la casilla &lt;b&gt;Texto&lt;/b&gt; y escriba el texto en el campo.</translation>
    </message>
    <message>
        <source>signTextBody_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Texto&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Escriba el texto en el campo (250 caracteres como máximo) y pulse &lt;b&gt;Intro&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>signColorText_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Texto&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Para cambiar el color del texto, haga clic en la muestra y elija un color nuevo en el diálogo.</translation>
    </message>
    <message>
        <source>signColorOutline_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Contorno&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Puede cambiar el color del resplandor exterior en el diálogo que se abre al hacer clic en la muestra. &lt;br&gt;Con el botón derecho se restablece el color y se vacía la muestra.</translation>
    </message>
    <message>
        <source>signFontBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Fuente&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;La lista desplegable contiene las fuentes del sistema que puede usar para el texto.</translation>
    </message>
    <message>
        <source>signFontName_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Fuente&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;La lista desplegable contiene las fuentes del sistema que puede usar para el texto.</translation>
    </message>
    <message>
        <source>signFontBold_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Negrita&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Aplica el formato de negrita.</translation>
    </message>
    <message>
        <source>signFontItalic_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cursiva&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Aplica el formato de cursiva.</translation>
    </message>
    <message>
        <source>signFontUnderline_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Subrayado&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Subraya el texto.</translation>
    </message>
    <message>
        <source>signFontSize_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Tamaño&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Fija el tamaño de los caracteres.</translation>
    </message>
    <message>
        <source>signFontStretch_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Espaciado&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Estrecha o estira el texto cambiando el espacio entre los caracteres.</translation>
    </message>
    <message>
        <source>signImgScale_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Escala&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cambia el tamaño de la imagen insertada.</translation>
    </message>
    <message>
        <source>signImgGrayscale_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Escala de grises&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Active la casilla para pasar la imagen insertada a blanco y negro.</translation>
    </message>
    <message>
        <source>signOpacity_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Opacidad&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Define la transparencia del texto o de la imagen.</translation>
    </message>
    <message>
        <source>signLocationBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Posición&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Use las flechas para situar la inscripción. Puede mover el texto o la imagen a cualquier lado, alinearlo con las flechas diagonales o colocarlo en el centro de la imagen.</translation>
    </message>
</context>
<context>
    <name>StyleName</name>
    <message>
        <source>ModernDarkShadow</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>ModernLightShadow</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>ModernMidShadow</source>
        <translation>Intermedio</translation>
    </message>
    <message>
        <source>ModernStyle</source>
        <translation>Claro (plano)</translation>
    </message>
    <message>
        <source>ModernGray</source>
        <translation>Gris (plano)</translation>
    </message>
    <message>
        <source>ZorpaStyle</source>
        <translation>Clásico claro</translation>
    </message>
    <message>
        <source>MidStyle</source>
        <translation>Clásico intermedio</translation>
    </message>
    <message>
        <source>DarkStyle</source>
        <translation>Clásico oscuro</translation>
    </message>
</context>
<context>
    <name>ColorComponentClass</name>
    <message>
        <source>ColorComponent_Sliders_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Componentes de color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Arrastre un control deslizante o escriba un valor para cambiar ese componente del color.</translation>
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
        <translation>Escala de grises</translation>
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
        <translation>Pasar a través</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Dissolve</source>
        <translation>Disolver</translation>
    </message>
    <message>
        <source>Darken</source>
        <translation>Oscurecer</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiplicar</translation>
    </message>
    <message>
        <source>Color Burn</source>
        <translation>Subexposición de color</translation>
    </message>
    <message>
        <source>Linear Burn</source>
        <translation>Subexposición lineal</translation>
    </message>
    <message>
        <source>Darker Color</source>
        <translation>Color más oscuro</translation>
    </message>
    <message>
        <source>Lighten</source>
        <translation>Aclarar</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Trama</translation>
    </message>
    <message>
        <source>Color Dodge</source>
        <translation>Sobreexposición de color</translation>
    </message>
    <message>
        <source>Linear Dodge</source>
        <translation>Sobreexposición lineal</translation>
    </message>
    <message>
        <source>Lighter Color</source>
        <translation>Color más claro</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Superponer</translation>
    </message>
    <message>
        <source>Soft Light</source>
        <translation>Luz suave</translation>
    </message>
    <message>
        <source>Hard Light</source>
        <translation>Luz fuerte</translation>
    </message>
    <message>
        <source>Linear Light</source>
        <translation>Luz lineal</translation>
    </message>
    <message>
        <source>Vivid Light</source>
        <translation>Luz intensa</translation>
    </message>
    <message>
        <source>Pin Light</source>
        <translation>Luz focal</translation>
    </message>
    <message>
        <source>Hard Mix</source>
        <translation>Mezcla definida</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Diferencia</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>Exclusión</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Restar</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Dividir</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Tono</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturación</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Luminosity</source>
        <translation>Luminosidad</translation>
    </message>
    <message>
        <source>Linear Height</source>
        <translation>Altura lineal</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altura</translation>
    </message>
    <message>
        <source>PassThrough_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Pasar a través&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Las capas del grupo se funden con lo que hay debajo como si no estuvieran agrupadas.</translation>
    </message>
    <message>
        <source>Normal_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Normal&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;La capa cubre lo que hay debajo; su opacidad lo deja entrever.</translation>
    </message>
    <message>
        <source>Dissolve_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Disolver&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Píxeles dispersos de la capa sustituyen a los de debajo; cuanto menor es la opacidad, menos.</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Oscurecer&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cada canal conserva el valor más oscuro de la capa y de lo que hay debajo.</translation>
    </message>
    <message>
        <source>Multiply_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Multiplicar&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Multiplica los colores: el resultado es más oscuro; el blanco no cambia nada.</translation>
    </message>
    <message>
        <source>ColorBurn_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Subexposición de color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Oscurece lo de debajo para reflejar el color de la capa, con más contraste.</translation>
    </message>
    <message>
        <source>LinearBurn_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Subexposición lineal&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Oscurece lo de debajo bajando su brillo; el blanco no cambia nada.</translation>
    </message>
    <message>
        <source>DarkerColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color más oscuro&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Conserva el color más oscuro en conjunto, el de la capa o el de debajo.</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Aclarar&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cada canal conserva el valor más claro de la capa y de lo que hay debajo.</translation>
    </message>
    <message>
        <source>Screen_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Trama&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Multiplica los colores invertidos: el resultado es más claro; el negro no cambia nada.</translation>
    </message>
    <message>
        <source>ColorDodge_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Sobreexposición de color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Aclara lo de debajo para reflejar el color de la capa, con menos contraste.</translation>
    </message>
    <message>
        <source>LinearDodge_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Sobreexposición lineal&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Suma los colores: el resultado es más claro; el negro no cambia nada.</translation>
    </message>
    <message>
        <source>LighterColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color más claro&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Conserva el color más claro en conjunto, el de la capa o el de debajo.</translation>
    </message>
    <message>
        <source>Overlay_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Superponer&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Multiplica o trama según lo de debajo, conservando sus luces y sombras.</translation>
    </message>
    <message>
        <source>SoftLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luz suave&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Oscurece o aclara suavemente según el color de la capa.</translation>
    </message>
    <message>
        <source>HardLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luz fuerte&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Multiplica o trama según el color de la capa.</translation>
    </message>
    <message>
        <source>LinearLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luz lineal&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Subexpone o sobreexpone cambiando el brillo, según el color de la capa.</translation>
    </message>
    <message>
        <source>VividLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luz intensa&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Subexpone o sobreexpone cambiando el contraste, según el color de la capa.</translation>
    </message>
    <message>
        <source>PinLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luz focal&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Sustituye los colores según el color de la capa.</translation>
    </message>
    <message>
        <source>HardMix_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Mezcla definida&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Lleva cada canal al máximo o a cero: el resultado tiene pocos colores.</translation>
    </message>
    <message>
        <source>Difference_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Diferencia&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Resta el color más oscuro del más claro.</translation>
    </message>
    <message>
        <source>Exclusion_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Exclusión&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Como Diferencia, con menos contraste.</translation>
    </message>
    <message>
        <source>Subtract_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Restar&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Resta el color de la capa de lo que hay debajo.</translation>
    </message>
    <message>
        <source>Divide_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Dividir&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Divide lo que hay debajo entre el color de la capa.</translation>
    </message>
    <message>
        <source>Hue_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Tono&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Toma el tono de la capa con la saturación y la luminosidad de debajo.</translation>
    </message>
    <message>
        <source>Saturation_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Saturación&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Toma la saturación de la capa con el tono y la luminosidad de debajo.</translation>
    </message>
    <message>
        <source>Color_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Toma el tono y la saturación de la capa con la luminosidad de debajo.</translation>
    </message>
    <message>
        <source>Luminosity_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luminosidad&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Toma la luminosidad de la capa con el tono y la saturación de debajo.</translation>
    </message>
    <message>
        <source>LinearHeight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Altura lineal&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Eleva lo de debajo según el brillo de la capa, de forma lineal.</translation>
    </message>
    <message>
        <source>Height_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Altura&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Eleva lo de debajo según el brillo de la capa.</translation>
    </message>
</context>
<context>
    <name>GuidelinesUIClass</name>
    <message>
        <source>Guidelines</source>
        <translation>Guías</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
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
        <translation>Ángulo</translation>
    </message>
</context>
<context>
    <name>PresetsDialog</name>
    <message>
        <source>Select all</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Eliminar todo antes de importar</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>Si el nombre del ajuste ya está en uso, entonces</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>Renombrar y añadir</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Reemplazar</translation>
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
        <translation>Resolución</translation>
    </message>
    <message>
        <source>Print copies</source>
        <translation>Copias</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientación</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>Configurar</translation>
    </message>
    <message>
        <source>Reset margins</source>
        <translation>Restablecer</translation>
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
        <translation>Anchura</translation>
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
        <translation>pulgadas</translation>
    </message>
    <message>
        <source>Fit to Page</source>
        <translation>Ajustar a la página</translation>
    </message>
    <message>
        <source>Print Frame</source>
        <translation>Imprimir marco</translation>
    </message>
    <message>
        <source> cm</source>
        <translation> cm</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Color de fondo</translation>
    </message>
    <message>
        <source>Output Profile</source>
        <translation>Perfil de salida</translation>
    </message>
    <message>
        <source>OutputProfile_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Perfil de salida&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;El perfil de color al que se convierte la imagen para la impresora.</translation>
    </message>
    <message>
        <source>Copies per Page</source>
        <translation>Copias por página</translation>
    </message>
    <message>
        <source>Horizontally</source>
        <translation>Horizontalmente</translation>
    </message>
    <message>
        <source>Vertically</source>
        <translation>Verticalmente</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Espaciado</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Páginas</translation>
    </message>
    <message>
        <source>Glue Margins</source>
        <translation>Margen de pegado</translation>
    </message>
    <message>
        <source>Page Numbers</source>
        <translation>Números de página</translation>
    </message>
    <message>
        <source>Lines of the cut</source>
        <translation>Líneas de corte</translation>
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
        <translation>una tubería, un dispositivo o un socket, no un archivo de datos</translation>
    </message>
</context>
<context>
    <name>SaveOptionsJpegClass</name>
    <message>
        <source>Quality</source>
        <translation>Calidad</translation>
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
        <translation>Formulario</translation>
    </message>
    <message>
        <source>Save as PNG:</source>
        <translation>Guardar como PNG:</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparencia</translation>
    </message>
    <message>
        <source>Interlaced</source>
        <translation>Entrelazado</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolución</translation>
    </message>
    <message>
        <source>Compression</source>
        <translation>Compresión</translation>
    </message>
</context>
<context>
    <name>SaveOptionsPSDClass</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>Save as PSD:</source>
        <translation>Guardar como PSD:</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparencia</translation>
    </message>
    <message>
        <source>Exif/IPTC</source>
        <translation>Exif/IPTC</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Capas</translation>
    </message>
    <message>
        <source>Paths</source>
        <translation>Trazados</translation>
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
        <translation>Formulario</translation>
    </message>
    <message>
        <source>JPEG Quality</source>
        <translation>Calidad JPEG</translation>
    </message>
    <message>
        <source>Save as TIF:</source>
        <translation>Guardar como TIF:</translation>
    </message>
    <message>
        <source>Compression</source>
        <translation>Compresión</translation>
    </message>
    <message>
        <source>Byte order</source>
        <translation>Orden de bytes</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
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
        <translation>Orden de píxeles</translation>
    </message>
    <message>
        <source>Deflate</source>
        <translation>Deflate</translation>
    </message>
    <message>
        <source>Interleaved (RGBRGB)</source>
        <translation>Intercalado (RGBRGB)</translation>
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
        <translation>Transparencia</translation>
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
        <translation>Formulario</translation>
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
        <translation>Sin pérdida</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Calidad</translation>
    </message>
</context>
<context>
    <name>SaveOptionsZorpaClass</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>Save as Zorpa format:</source>
        <translation>Guardar en formato Zorpa:</translation>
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
        <translation>Relleno</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>Trazo</translation>
    </message>
</context>
<context>
    <name>ShapesFillUIClass</name>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Color de fuente</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Haga clic en la muestra para elegir el color.</translation>
    </message>
    <message>
        <source>Align with Layer</source>
        <translation>Alinear con la capa</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Tramado</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Escala</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Ángulo&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;La dirección, en grados.</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Suavizar</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Predeterminados</translation>
    </message>
</context>
<context>
    <name>ShapesStrokeUIClass</name>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Color de fuente</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Haga clic en la muestra para elegir el color.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Anchura</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Predeterminados</translation>
    </message>
</context>
<context>
    <name>SmartObjectLayerUIClass</name>
    <message>
        <source>Smart Object Properties</source>
        <translation>Propiedades del objeto inteligente</translation>
    </message>
    <message>
        <source>Linked Smart Object</source>
        <translation>Objeto inteligente vinculado</translation>
    </message>
    <message>
        <source>⚠ File Not Exist</source>
        <translation>⚠ El archivo no existe</translation>
    </message>
    <message>
        <source>Relink...</source>
        <translation>Volver a vincular...</translation>
    </message>
    <message>
        <source>Update Modified Content</source>
        <translation>Actualizar el contenido modificado</translation>
    </message>
    <message>
        <source>Edit Contents</source>
        <translation>Editar contenido</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>Incrustar</translation>
    </message>
    <message>
        <source>Convert to Layers</source>
        <translation>Convertir en capas</translation>
    </message>
    <message>
        <source>Embeded Smart Object</source>
        <translation>Objeto inteligente incrustado</translation>
    </message>
    <message>
        <source>Convert to Linked...</source>
        <translation>Convertir en vinculado...</translation>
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
        <translation>Á</translation>
    </message>
</context>
<context>
    <name>WarningDlgClass</name>
    <message>
        <source>WarningDlg</source>
        <translation>WarningDlg</translation>
    </message>
    <message>
        <source>Question, Warning or Message</source>
        <translation>Pregunta, advertencia o mensaje</translation>
    </message>
</context>
<context>
    <name>Zorpa::GPU</name>
    <message>
        <source>Your video card '%1' does not support line texture-mapping features.
Not all visualization features of this program will work</source>
        <translation>Su tarjeta gráfica «%1» no admite el mapeado de texturas en líneas.
No todas las funciones de visualización de este programa funcionarán</translation>
    </message>
    <message>
        <source>

Either the appropriate video card driver was not installed,
or your system was booted into Safe Mode (only limited services and drivers).
</source>
        <translation>

O bien no se instaló el controlador adecuado de la tarjeta gráfica,
o bien el sistema se inició en modo seguro (solo servicios y controladores limitados).
</translation>
    </message>
    <message>
        <source>
Please send us the log file &quot;ZORPA.log&quot; to </source>
        <translation>
Envíenos el archivo de registro &quot;ZORPA.log&quot; a </translation>
    </message>
</context>
<context>
    <name>Zorpa::GUI::ZorpaImage</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
</context>
<context>
    <name>Zorpa::TVelmoriaActionSet</name>
    <message>
        <source>The help cannot be opened: no program on this computer opens
%1</source>
        <translation>La ayuda no se puede abrir: ningún programa de este equipo abre
%1</translation>
    </message>
    <message>
        <source>The web site cannot be opened: no program on this computer opens
%1</source>
        <translation>El sitio web no se puede abrir: ningún programa de este equipo abre
%1</translation>
    </message>
    <message>
        <source>The home page cannot be opened: no program on this computer opens
%1</source>
        <translation>La página de inicio no se puede abrir: ningún programa de este equipo abre
%1</translation>
    </message>
</context>
<context>
    <name>Zorpa::ZorpaApplication</name>
    <message>
        <source>This file does not exist:</source>
        <translation>Este archivo no existe:</translation>
    </message>
    <message>
        <source>These files do not exist:</source>
        <translation>Estos archivos no existen:</translation>
    </message>
</context>
<context>
    <name>Shortcuts</name>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Abrir imagen</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>Guardar imagen</translation>
    </message>
    <message>
        <source>Print Image</source>
        <translation>Imprimir imagen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Fit Image</source>
        <translation>Ajustar imagen</translation>
    </message>
    <message>
        <source>Actual Pixels</source>
        <translation>Píxeles reales</translation>
    </message>
</context>
<context>
    <name>Zorpa::GPU::GPUWidget</name>
    <message>
        <source>Videocard &lt;%1&gt; not supported required caps:
</source>
        <translation>La tarjeta gráfica &lt;%1&gt; no admite las funciones necesarias:
</translation>
    </message>
    <message>
        <source> Too small texture size: %1x%1
</source>
        <translation> Tamaño de textura demasiado pequeño: %1x%1
</translation>
    </message>
    <message>
        <source> Not enough blend stages: %1
</source>
        <translation> No hay suficientes etapas de mezcla: %1
</translation>
    </message>
    <message>
        <source> Not supported texture format: %1
</source>
        <translation> Formato de textura no admitido: %1
</translation>
    </message>
    <message>
        <source> Line texture-mapping is not supported
</source>
        <translation> El mapeado de texturas en líneas no se admite
</translation>
    </message>
    <message>
        <source>Can't initialize hardware accelerator:
</source>
        <translation>No se puede inicializar el acelerador por hardware:
</translation>
    </message>
    <message>
        <source>No graphic 3d accelerator has been found.
</source>
        <translation>No se ha encontrado ningún acelerador gráfico 3D.
</translation>
    </message>
    <message>
        <source>Your video card '%1' does not support line texture-mapping features.
Not all visualization features of this program will work</source>
        <translation>Su tarjeta gráfica «%1» no admite el mapeado de texturas en líneas.
No todas las funciones de visualización de este programa funcionarán</translation>
    </message>
    <message>
        <source>

Either the appropriate video card driver was not installed,
or your system was booted into Safe Mode (only limited services and drivers).
</source>
        <translation>

O bien no se instaló el controlador adecuado de la tarjeta gráfica,
o bien el sistema se inició en modo seguro (solo servicios y controladores limitados).
</translation>
    </message>
    <message>
        <source>
Please send us the log file &quot;ZORPA.log&quot; to </source>
        <translation>
Envíenos el archivo de registro &quot;ZORPA.log&quot; a </translation>
    </message>
</context>
<context>
    <name>Adj_BlackAndWhiteUIClass</name>
    <message>
        <source>Coloration</source>
        <translation>Coloración</translation>
    </message>
</context>
<context>
    <name>Adj_BrightnessContrastUIClass</name>
    <message>
        <source>Brightness</source>
        <translation>Brillo</translation>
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
        <translation>Opciones...</translation>
    </message>
    <message>
        <source>Sample in image to set black point</source>
        <translation>Haga clic en la imagen para definir el punto negro</translation>
    </message>
    <message>
        <source>Sample in image to set gray point</source>
        <translation>Haga clic en la imagen para definir el punto gris</translation>
    </message>
    <message>
        <source>Sample in image to set white point</source>
        <translation>Haga clic en la imagen para definir el punto blanco</translation>
    </message>
    <message>
        <source>Spline Mode</source>
        <translation>Modo de puntos</translation>
    </message>
    <message>
        <source>Pen Mode</source>
        <translation>Modo lápiz</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Suavizar</translation>
    </message>
    <message>
        <source>Sample in image to add curve point</source>
        <translation>Haga clic en la imagen para añadir un punto a la curva</translation>
    </message>
</context>
<context>
    <name>Adj_ExposureUIClass</name>
    <message>
        <source>Exposure</source>
        <translation>Exposición</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Desplazamiento</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
</context>
<context>
    <name>Adj_HueSaturationUIClass</name>
    <message>
        <source>Colorize</source>
        <translation>Colorear</translation>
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
        <translation>Crear</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Interpolation method</source>
        <translation>Método de interpolación</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Método</translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation>Trilineal</translation>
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
        <translation>Opciones...</translation>
    </message>
    <message>
        <source>Sample in image to set black point</source>
        <translation>Haga clic en la imagen para definir el punto negro</translation>
    </message>
    <message>
        <source>Sample in image to set gray point</source>
        <translation>Haga clic en la imagen para definir el punto gris</translation>
    </message>
    <message>
        <source>Sample in image to set white point</source>
        <translation>Haga clic en la imagen para definir el punto blanco</translation>
    </message>
    <message>
        <source>Input levels</source>
        <translation>Niveles de entrada</translation>
    </message>
    <message>
        <source>Output levels</source>
        <translation>Niveles de salida</translation>
    </message>
</context>
<context>
    <name>Adj_PosterizeUIClass</name>
    <message>
        <source>Levels</source>
        <translation>Niveles</translation>
    </message>
</context>
<context>
    <name>Adj_ThresholdUIClass</name>
    <message>
        <source>Threshold</source>
        <translation>Umbral</translation>
    </message>
</context>
<context>
    <name>Adj_VibranceSaturationUIClass</name>
    <message>
        <source>Vibrance</source>
        <translation>Intensidad</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturación</translation>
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
        <translation>Medios tonos</translation>
    </message>
    <message>
        <source>Highlights</source>
        <translation>Iluminaciones</translation>
    </message>
    <message>
        <source>Preserve Luminocity</source>
        <translation>Preservar luminosidad</translation>
    </message>
    <message>
        <source>Cyan Red</source>
        <translation>Cian – Rojo</translation>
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
        <translation>Azul – Amarillo</translation>
    </message>
    <message>
        <source>Yellow Blue</source>
        <translation>Amarillo – Azul</translation>
    </message>
</context>
<context>
    <name>ColorOverlayUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Modo de fusión</translation>
    </message>
    <message>
        <source>Color Overlay</source>
        <translation>Superposición de colores</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Haga clic en la muestra para elegir el color.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
</context>
<context>
    <name>ColorStrokeUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Modo de fusión</translation>
    </message>
    <message>
        <source>Color Stroke</source>
        <translation>Trazo de color</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Haga clic en la muestra para elegir el color.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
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
        <translation>Ángulo</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Modo de fusión</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Haga clic en la muestra para elegir el color.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distancia</translation>
    </message>
    <message>
        <source>Drop Shadow</source>
        <translation>Sombra paralela</translation>
    </message>
    <message>
        <source>Layer Knocks Out</source>
        <translation>La capa cubre la sombra paralela</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Extensión</translation>
    </message>
</context>
<context>
    <name>EmbossUIClass</name>
    <message>
        <source>Up</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Layer appears to extrude</source>
        <translation>La capa parece sobresalir</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Layer appears to recede</source>
        <translation>La capa parece hundida</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>Relieve</translation>
    </message>
    <message>
        <source>Highlight Mode</source>
        <translation>Modo de iluminación</translation>
    </message>
    <message>
        <source>Highlight Opacity</source>
        <translation>Opacidad de iluminación</translation>
    </message>
    <message>
        <source>Shadow Mode</source>
        <translation>Modo de sombra</translation>
    </message>
    <message>
        <source>Shadow Opacity</source>
        <translation>Opacidad de sombra</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Haga clic en la muestra para elegir el color.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Altitud</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Borde</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Profundidad</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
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
        <translation>Modelo de color</translation>
    </message>
    <message>
        <source>Roughness</source>
        <translation>Aspereza</translation>
    </message>
    <message>
        <source>Random Seed</source>
        <translation>Semilla aleatoria</translation>
    </message>
    <message>
        <source>Dithering</source>
        <translation>Tramado</translation>
    </message>
    <message>
        <source>Add transparency</source>
        <translation>Añadir transparencia</translation>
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
        <translation>Suavidad</translation>
    </message>
    <message>
        <source>Use alpha gradient</source>
        <translation>Usar degradado alfa</translation>
    </message>
</context>
<context>
    <name>InnerGlowUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Modo de fusión</translation>
    </message>
    <message>
        <source>Choke</source>
        <translation>Contraer</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Haga clic en la muestra para elegir el color.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Inner Glow</source>
        <translation>Resplandor interior</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Rango</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
</context>
<context>
    <name>InnerShadowUIClass</name>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Modo de fusión</translation>
    </message>
    <message>
        <source>Choke</source>
        <translation>Contraer</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Haga clic en la muestra para elegir el color.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distancia</translation>
    </message>
    <message>
        <source>Inner Shadow</source>
        <translation>Sombra interior</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
</context>
<context>
    <name>LUT</name>
    <message>
        <source>Choose 3DLUT file</source>
        <translation>Elija un archivo LUT 3D</translation>
    </message>
</context>
<context>
    <name>OuterGlowUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Modo de fusión</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Haga clic en la muestra para elegir el color.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Outer Glow</source>
        <translation>Resplandor exterior</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Rango</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Extensión</translation>
    </message>
</context>
<context>
    <name>SatinUIClass</name>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Modo de fusión</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Haga clic en la muestra para elegir el color.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distancia</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Invertir</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Satin</source>
        <translation>Satinado</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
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
        <translation>Gris</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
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
        <translation>Cian</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
</context>
</TS>
