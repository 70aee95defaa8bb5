<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>CombinerUIClass</name>
    <message>
        <source>General</source>
        <translation>Generale</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Metodo di fusione</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Opacità riempimento</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canali</translation>
    </message>
    <message>
        <source>Blend If</source>
        <translation>Fondi se</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>Questo livello</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>Livello sottostante</translation>
    </message>
</context>
<context>
    <name>EvalProgressBar</name>
    <message>
        <source>Cancel</source>
        <comment>progress bar button</comment>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Stop</source>
        <comment>progress bar button</comment>
        <translation>Ferma</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Apri...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Salva...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>Stam&amp;pa...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Applica</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>&amp;help...</source>
        <translation>&amp;guida...</translation>
    </message>
    <message>
        <source>ZORPA web-site</source>
        <translation>Sito web ZORPA</translation>
    </message>
    <message>
        <source>About ZORPA</source>
        <translation>Informazioni su ZORPA</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Preferenze...</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Esegui</translation>
    </message>
    <message>
        <source>%1 home page...</source>
        <translation>Pagina iniziale di %1...</translation>
    </message>
    <message>
        <source>Batch processing...</source>
        <translation>Elaborazione in serie...</translation>
    </message>
</context>
<context>
    <name>MacMenuBar</name>
    <message>
        <source>Load preset...</source>
        <translation>Carica preimpostazione...</translation>
    </message>
    <message>
        <source>Save preset...</source>
        <translation>Salva preimpostazione...</translation>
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
        <translation>Carica i parametri dell'effetto da un file di preset</translation>
    </message>
    <message>
        <source>BTN_LOAD_PRESET_HINT</source>
        <translation>Carica i parametri dell'effetto corrente da un file di preset.</translation>
    </message>
    <message>
        <source>Save the current frame parameters into preset file</source>
        <translation>Salva i parametri dell'effetto in un file di preset</translation>
    </message>
    <message>
        <source>BTN_SAVE_PRESET_HINT</source>
        <translation>Salva i parametri correnti dell'effetto in un file di preset.</translation>
    </message>
    <message>
        <source>Show Stroke</source>
        <translation>Mostra tratto</translation>
    </message>
    <message>
        <source>BTN_SHOWSTROKES_HINT</source>
        <translation>Mostra o nasconde i tratti della penna disegnati sull'immagine.</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Esegui</translation>
    </message>
    <message>
        <source>btnRun HINT</source>
        <translation>Applica l'effetto corrente all'immagine.</translation>
    </message>
    <message>
        <source>Frame Pack Manager</source>
        <translation>Gestione pacchetti di cornici</translation>
    </message>
    <message>
        <source>Excluded Stroke</source>
        <translation>Tratto escluso</translation>
    </message>
    <message>
        <source>BTN_MASK_REDPEN_HINT</source>
        <translation>Penna maschera: dipingete le parti dell'immagine che l'effetto deve escludere. Clic destro sull'immagine per dimensione, colore e opacità della penna.</translation>
    </message>
    <message>
        <source>Pencil Eraser</source>
        <translation>Gomma</translation>
    </message>
    <message>
        <source>BTN_ERASETOOL_HINT</source>
        <translation>Gomma: rimuove i tratti della penna maschera. Clic destro sull'immagine per la dimensione della gomma.</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Prima</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Dopo</translation>
    </message>
    <message>
        <source>page_Rod Combo Categories Hint</source>
        <translation>Sceglie il gruppo di effetti: cornici o effetti.</translation>
    </message>
    <message>
        <source>page_Rod Combo Tools Hint</source>
        <translation>Sceglie l'effetto del gruppo scelto.</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>I preset dell'effetto corrente; sceglierne uno applica i suoi parametri.</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>Salva i parametri correnti come preset con un nome a scelta.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>Elimina il preset scelto.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>Ripristina i parametri del preset scelto.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Libreria</translation>
    </message>
    <message>
        <source>Flip Texture Vertical</source>
        <translation>Capovolgi texture in verticale</translation>
    </message>
    <message>
        <source>classic Flip Texture Vertical Hint</source>
        <translation>Capovolge la texture della cornice dall'alto in basso.</translation>
    </message>
    <message>
        <source>Mirror Texture to Align</source>
        <translation>Rifletti texture per allineare</translation>
    </message>
    <message>
        <source>classic Mirror Texture to Align Hint</source>
        <translation>Rispecchia la texture in modo che i pezzi si uniscano senza giunte negli angoli.</translation>
    </message>
    <message>
        <source>Average Brightness</source>
        <translation>Luminosità media</translation>
    </message>
    <message>
        <source>classic Average Brightness Hint</source>
        <translation>Uniforma la luminosità della texture lungo la cornice.</translation>
    </message>
    <message>
        <source>classic Rotate90 Hint</source>
        <translation>Ruota la texture di 90 gradi.</translation>
    </message>
    <message>
        <source>Rotate 90°</source>
        <translation>Ruota di 90°</translation>
    </message>
    <message>
        <source>classic Panel Texture Hint</source>
        <translation>La texture della cornice: sceglietene una dalla libreria o caricate un file immagine.</translation>
    </message>
    <message>
        <source>classic Frame Width Hint</source>
        <translation>Larghezza della cornice.</translation>
    </message>
    <message>
        <source>Frame Width</source>
        <translation>Larghezza cornice</translation>
    </message>
    <message>
        <source>classic Texture Brightness Hint</source>
        <translation>Luminosità della texture della cornice.</translation>
    </message>
    <message>
        <source>Texture Brightness</source>
        <translation>Luminosità texture</translation>
    </message>
    <message>
        <source>classic Outer Placing Hint</source>
        <translation>Mette la cornice attorno all'immagine invece che sui bordi; l'immagine si ingrandisce.</translation>
    </message>
    <message>
        <source>Outer Placing</source>
        <translation>Posizione esterna</translation>
    </message>
    <message>
        <source>classic Scale Image to Frame Hint</source>
        <translation>Riduce l'immagine in modo che resti tutta dentro la cornice.</translation>
    </message>
    <message>
        <source>Scale Image to Frame</source>
        <translation>Adatta alla cornice</translation>
    </message>
    <message>
        <source>classic 3D Use3D Hint</source>
        <translation>Dà alla cornice un aspetto smussato e in rilievo.</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>classic 3D Light Hint</source>
        <translation>Direzione della luce che cade sullo smusso.</translation>
    </message>
    <message>
        <source>classic 3D Contrast Hint</source>
        <translation>Contrasto di luce e ombra sullo smusso.</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contr.</translation>
    </message>
    <message>
        <source>classic 3D Convexity Hint</source>
        <translation>Quanto appare arrotondata la superficie della cornice.</translation>
    </message>
    <message>
        <source>Surface Convexity</source>
        <translation>Rilievo</translation>
    </message>
    <message>
        <source>classic 3D BevelWidth Hint</source>
        <translation>Larghezza del bordo smussato.</translation>
    </message>
    <message>
        <source>Bevel Width</source>
        <translation>Smusso</translation>
    </message>
    <message>
        <source>page_Object Flip Texture Vertical Hint</source>
        <translation>Capovolge il motivo dall'alto in basso.</translation>
    </message>
    <message>
        <source>Flip Texture Horizontal</source>
        <translation>Capovolgi texture in orizzontale</translation>
    </message>
    <message>
        <source>page_Object Flip Texture Horizontal Hint</source>
        <translation>Capovolge il motivo da sinistra a destra.</translation>
    </message>
    <message>
        <source>Tumble Texture in Corners</source>
        <translation>Ruota texture negli angoli</translation>
    </message>
    <message>
        <source>page_Object Tumble Texture in Corner Hint</source>
        <translation>Ruota i pezzi del motivo negli angoli.</translation>
    </message>
    <message>
        <source>Tumble Texture</source>
        <translation>Ruota texture</translation>
    </message>
    <message>
        <source>page_Object Tumble TextureHint</source>
        <translation>Ruota i pezzi del motivo lungo i lati.</translation>
    </message>
    <message>
        <source>page_Object Panel Texture Hint</source>
        <translation>Il motivo della cornice: sceglietene uno dalla libreria o caricate un file immagine.</translation>
    </message>
    <message>
        <source>page_Object Frame Width Hint</source>
        <translation>Larghezza della cornice.</translation>
    </message>
    <message>
        <source>page_Object Texture Brightness Hint</source>
        <translation>Luminosità del motivo.</translation>
    </message>
    <message>
        <source>page_Object Scale Image to Frame Hint</source>
        <translation>Riduce l'immagine in modo che resti tutta dentro la cornice.</translation>
    </message>
    <message>
        <source>page_Object Transparent Hint</source>
        <translation>Lascia trasparenti gli spazi tra i pezzi del motivo.</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Trasparente</translation>
    </message>
    <message>
        <source>page_Object Frame Color Hint</source>
        <translation>Colore degli spazi tra i pezzi del motivo.</translation>
    </message>
    <message>
        <source>Frame Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>page_Object</source>
        <translation>Fate clic per scegliere il colore.</translation>
    </message>
    <message>
        <source>page_Object Random Texture Hint</source>
        <translation>Dispone i pezzi del motivo a caso.</translation>
    </message>
    <message>
        <source>Random Texture</source>
        <translation>Texture casuale</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Numero</translation>
    </message>
    <message>
        <source>page_Object Random Seed Hint</source>
        <translation>Valore iniziale della disposizione casuale; un altro valore dà un'altra disposizione.</translation>
    </message>
    <message>
        <source>Random Seed</source>
        <translation>Seme casuale</translation>
    </message>
    <message>
        <source>page_Stroke Frame Color Hint</source>
        <translation>Colore delle pennellate.</translation>
    </message>
    <message>
        <source>page_Stroke MainColor hint</source>
        <translation>Fate clic per scegliere il colore dei tratti.</translation>
    </message>
    <message>
        <source>page_Stroke Transparent Hint</source>
        <translation>Rende la cornice trasparente invece che colorata.</translation>
    </message>
    <message>
        <source>page_Stroke Frame Width Hint</source>
        <translation>Larghezza della cornice.</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Width Hint</source>
        <translation>Larghezza di ogni tratto.</translation>
    </message>
    <message>
        <source>Stroke Width</source>
        <translation>Larghezza tratto</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Count Hint</source>
        <translation>Numero di tratti.</translation>
    </message>
    <message>
        <source>Stroke Count</source>
        <translation>Numero di tratti</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Length Hint</source>
        <translation>Lunghezza dei tratti.</translation>
    </message>
    <message>
        <source>Stroke Length</source>
        <translation>Lunghezza tratto</translation>
    </message>
    <message>
        <source>page_Stroke Randon Seed Hint</source>
        <translation>Valore iniziale dei tratti casuali; un altro valore dà un'altra cornice.</translation>
    </message>
    <message>
        <source>page_RStroke Frame Color Hint</source>
        <translation>Colore della cornice graffiata.</translation>
    </message>
    <message>
        <source>page_RStroke MainColor Hint</source>
        <translation>Fate clic per scegliere il colore della cornice.</translation>
    </message>
    <message>
        <source>page_RStroke Transparent Hint</source>
        <translation>Rende la cornice trasparente invece che colorata.</translation>
    </message>
    <message>
        <source>page_RStroke Frame Width Hint</source>
        <translation>Larghezza della cornice.</translation>
    </message>
    <message>
        <source>page_RStroke Border Width Hint</source>
        <translation>Larghezza del bordo liscio dentro i graffi.</translation>
    </message>
    <message>
        <source>Border Width</source>
        <translation>Larghezza bordo</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Width hint</source>
        <translation>Larghezza di ogni graffio.</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Count Hint</source>
        <translation>Numero di graffi.</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Length Hint</source>
        <translation>Lunghezza dei graffi.</translation>
    </message>
    <message>
        <source>page_RStroke Random Seed Hint</source>
        <translation>Valore iniziale dei graffi casuali; un altro valore dà un'altra cornice.</translation>
    </message>
    <message>
        <source>page_Corner BackGround Color Hint</source>
        <translation>Colore visibile sotto la pagina piegata.</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Colore di sfondo</translation>
    </message>
    <message>
        <source>page_Corner MainColorBase Hint</source>
        <translation>Fate clic per scegliere il colore di sfondo.</translation>
    </message>
    <message>
        <source>page_Corner Transparent Hint</source>
        <translation>Lascia trasparente lo sfondo sotto la piega.</translation>
    </message>
    <message>
        <source>page_Corner Curl Color Hint</source>
        <translation>Colore del retro della pagina piegata.</translation>
    </message>
    <message>
        <source>Curl Color</source>
        <translation>Colore del ricciolo</translation>
    </message>
    <message>
        <source>page_Corner cornerColorSide hint</source>
        <translation>Fate clic per scegliere il colore della piega.</translation>
    </message>
    <message>
        <source>page_Corner Torsion Hint</source>
        <translation>Quanto è stretto il rotolo della pagina.</translation>
    </message>
    <message>
        <source>Torsion</source>
        <translation>Torsione</translation>
    </message>
    <message>
        <source>page_Corner Obliquity hint</source>
        <translation>Angolo della linea di piegatura.</translation>
    </message>
    <message>
        <source>Obliquity</source>
        <translation>Obliquità</translation>
    </message>
    <message>
        <source>page_Corner cornerSloppin hint</source>
        <translation>Trascinate per impostare direzione e dimensione della piega.</translation>
    </message>
    <message>
        <source>page_Corner Gradient Hint</source>
        <translation>Intensità dell'ombreggiatura sulla piega.</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Sfumatura</translation>
    </message>
    <message>
        <source>page_Square Transparent Hint</source>
        <translation>Lascia trasparente lo spazio tra i quadrati.</translation>
    </message>
    <message>
        <source>page_Square Color Gradient Hint</source>
        <translation>Quanto i colori dei quadrati sfumano verso l'immagine.</translation>
    </message>
    <message>
        <source>Color Gradient</source>
        <translation>Sfumatura di colore</translation>
    </message>
    <message>
        <source>page_Square Outer Frame Hint</source>
        <translation>I quadrati della cornice esterna.</translation>
    </message>
    <message>
        <source>Outer Frame</source>
        <translation>Cornice esterna</translation>
    </message>
    <message>
        <source>page_Square Square Color Hint</source>
        <translation>Colore dei quadrati.</translation>
    </message>
    <message>
        <source>Square Color</source>
        <translation>Colore dei quadrati</translation>
    </message>
    <message>
        <source>page_Square Main Color Hint</source>
        <translation>Fate clic per scegliere il colore dei quadrati esterni.</translation>
    </message>
    <message>
        <source>page_Square random Colors Hint</source>
        <translation>Dà colori casuali ai quadrati esterni.</translation>
    </message>
    <message>
        <source>Random Colors</source>
        <translation>Colori casuali</translation>
    </message>
    <message>
        <source>page_Square Outer Frame Width Hint</source>
        <translation>Larghezza della cornice esterna.</translation>
    </message>
    <message>
        <source>Outer Frame Width</source>
        <translation>Largh. esterna</translation>
    </message>
    <message>
        <source>page_Square Square Cont Hint</source>
        <translation>Numero di quadrati della cornice esterna.</translation>
    </message>
    <message>
        <source>Square Count</source>
        <translation>Numero di quadrati</translation>
    </message>
    <message>
        <source>page_Square Inner Frame Hint</source>
        <translation>I quadrati della cornice interna.</translation>
    </message>
    <message>
        <source>Inner Frame</source>
        <translation>Cornice interna</translation>
    </message>
    <message>
        <source>page_Square Squarw Color Hint</source>
        <translation>Colore dei quadrati interni.</translation>
    </message>
    <message>
        <source>page_Square Random Colors hint</source>
        <translation>Dà colori casuali ai quadrati interni.</translation>
    </message>
    <message>
        <source>page_Square Inner Frame Width Hint</source>
        <translation>Larghezza della cornice interna.</translation>
    </message>
    <message>
        <source>Inner Frame Width</source>
        <translation>Largh. interna</translation>
    </message>
    <message>
        <source>page_Square Max Square Count Hint</source>
        <translation>Numero massimo di quadrati della cornice interna.</translation>
    </message>
    <message>
        <source>Max Square Count</source>
        <translation>Quadrati max</translation>
    </message>
    <message>
        <source>page_Square Random Seed</source>
        <translation>Valore iniziale dei quadrati casuali; un altro valore dà un'altra cornice.</translation>
    </message>
    <message>
        <source>page_Torn Frame Color Hint</source>
        <translation>Colore della cornice strappata.</translation>
    </message>
    <message>
        <source>page_Torn MainColor Hint</source>
        <translation>Fate clic per scegliere il colore della cornice.</translation>
    </message>
    <message>
        <source>page_Torn Transparent Hint</source>
        <translation>Rende la cornice trasparente invece che colorata.</translation>
    </message>
    <message>
        <source>page_Torn Frame Width Hint</source>
        <translation>Larghezza della cornice.</translation>
    </message>
    <message>
        <source>page_Torn Merge Level Hint</source>
        <translation>Quanto il bordo strappato si fonde con l'immagine.</translation>
    </message>
    <message>
        <source>Merge Level</source>
        <translation>Livello di fusione</translation>
    </message>
    <message>
        <source>page_Torn Random Seed Hint</source>
        <translation>Valore iniziale del bordo casuale; un altro valore dà un altro bordo.</translation>
    </message>
    <message>
        <source>page_Torn EdgeColor Hint</source>
        <translation>Colore della linea del bordo strappato.</translation>
    </message>
    <message>
        <source>Edge Color</source>
        <translation>Colore del bordo</translation>
    </message>
    <message>
        <source>page_Torn EdgeColor Apply Hint</source>
        <translation>Intensità con cui si applica il colore del bordo.</translation>
    </message>
    <message>
        <source>Edge Color Apply</source>
        <translation>Applica al bordo</translation>
    </message>
    <message>
        <source>page_Rod Frame Color hint</source>
        <translation>Colore della cornice spruzzata.</translation>
    </message>
    <message>
        <source>page_Rod Main Color Hint</source>
        <translation>Fate clic per scegliere il colore dello spray.</translation>
    </message>
    <message>
        <source>page_Rod Transparent hint</source>
        <translation>Rende la cornice trasparente invece che colorata.</translation>
    </message>
    <message>
        <source>page_Rod Frame Width Hint</source>
        <translation>Larghezza della cornice.</translation>
    </message>
    <message>
        <source>page_Rod Density Hint</source>
        <translation>Densità dello spray.</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Densità</translation>
    </message>
    <message>
        <source>page_Rod Random Seed Hint</source>
        <translation>Valore iniziale dello spray casuale; un altro valore dà un'altra cornice.</translation>
    </message>
    <message>
        <source>Max Size X</source>
        <translation>Dimensione max X</translation>
    </message>
    <message>
        <source>Max Size Y</source>
        <translation>Dimensione max Y</translation>
    </message>
    <message>
        <source>Reverse Stroke</source>
        <translation>Inverti tratto</translation>
    </message>
    <message>
        <source>page_Soft frame color hint</source>
        <translation>Colore della cornice.</translation>
    </message>
    <message>
        <source>page_Soft main color hint</source>
        <translation>Fate clic per scegliere il colore della cornice.</translation>
    </message>
    <message>
        <source>page_Soft transparent hint</source>
        <translation>Rende la cornice trasparente invece che colorata.</translation>
    </message>
    <message>
        <source>page_Soft frame width hint</source>
        <translation>Larghezza della cornice.</translation>
    </message>
    <message>
        <source>page_Soft frame Type hint</source>
        <translation>La forma della cornice artistica.</translation>
    </message>
    <message>
        <source>Frame Type</source>
        <translation>Tipo di cornice</translation>
    </message>
    <message>
        <source>page_Soft softTypeCombo Hint</source>
        <translation>Sceglie la forma della cornice artistica.</translation>
    </message>
    <message>
        <source>page_Soft Inverse gradient Hint</source>
        <translation>Inverte la direzione della sfumatura.</translation>
    </message>
    <message>
        <source>Inverse Gradient</source>
        <translation>Inverti sfumatura</translation>
    </message>
    <message>
        <source>page_Soft SubFrame Count</source>
        <translation>Numero di cornici interne.</translation>
    </message>
    <message>
        <source>SubFrame Count</source>
        <translation>Numero di sottocornici</translation>
    </message>
    <message>
        <source>page_Soft Circle Radius Hint</source>
        <translation>Raggio dei cerchi della cornice.</translation>
    </message>
    <message>
        <source>Circle Radius</source>
        <translation>Raggio del cerchio</translation>
    </message>
    <message>
        <source>iceSymmetric_HINT</source>
        <translation>Fa crescere il gelo allo stesso modo sui lati opposti.</translation>
    </message>
    <message>
        <source>Symmetric</source>
        <translation>Simmetrico</translation>
    </message>
    <message>
        <source>page_Ice Frame Color Hint</source>
        <translation>Colore del ghiaccio.</translation>
    </message>
    <message>
        <source>Ice Color</source>
        <translation>Colore del ghiaccio</translation>
    </message>
    <message>
        <source>page_Ice</source>
        <translation>Fate clic per scegliere il colore del ghiaccio.</translation>
    </message>
    <message>
        <source>iceWidth_HINT</source>
        <translation>Larghezza del bordo ghiacciato.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Larghezza</translation>
    </message>
    <message>
        <source>Pattern_HINT</source>
        <translation>Quanto è fine il disegno del ghiaccio.</translation>
    </message>
    <message>
        <source>Ice</source>
        <translation>Ghiaccio</translation>
    </message>
    <message>
        <source>Dissolving_HINT</source>
        <translation>Quanto il ghiaccio si fonde con l'immagine.</translation>
    </message>
    <message>
        <source>Dissolving</source>
        <translation>Dissolvenza</translation>
    </message>
    <message>
        <source>iceDensity_HINT</source>
        <translation>Densità dei cristalli di ghiaccio.</translation>
    </message>
    <message>
        <source>Ice Density</source>
        <translation>Densità del ghiaccio</translation>
    </message>
    <message>
        <source>Voluminosity_HINT</source>
        <translation>Profondità dell'ombra che dà spessore al ghiaccio.</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Ombra</translation>
    </message>
    <message>
        <source>Homogeneity_HINT</source>
        <translation>Quanto è uniforme lo strato di ghiaccio.</translation>
    </message>
    <message>
        <source>Homogeneity</source>
        <translation>Omogeneità</translation>
    </message>
    <message>
        <source>iceSeed_HINT</source>
        <translation>Valore iniziale del disegno casuale del ghiaccio; un altro valore dà un altro disegno.</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Cornice</translation>
    </message>
    <message>
        <source>page_Blur Frame Width Hint</source>
        <translation>Larghezza della cornice sfocata.</translation>
    </message>
    <message>
        <source>page_Blur blurRadius Hint</source>
        <translation>Intensità della sfocatura nella cornice.</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Sfocatura</translation>
    </message>
    <message>
        <source>page_Blur Frame Color Hint</source>
        <translation>Colore sovrapposto alla cornice sfocata.</translation>
    </message>
    <message>
        <source>Overlay Color</source>
        <translation>Colore sovrapposto</translation>
    </message>
    <message>
        <source>page_Blur</source>
        <translation>Fate clic per scegliere il colore.</translation>
    </message>
    <message>
        <source>page_Blur Opacity Hint</source>
        <translation>Opacità del colore sovrapposto.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Boundary Line</source>
        <translation>Linea di contorno</translation>
    </message>
    <message>
        <source>page_Blur Line Color Hint</source>
        <translation>Colore della linea tra cornice e immagine.</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>page_Blur Line Width Hint</source>
        <translation>Larghezza della linea di contorno in pixel.</translation>
    </message>
    <message>
        <source>Width in pixels</source>
        <translation>Larghezza in pixel</translation>
    </message>
    <message>
        <source>page_Blur No Scale Hint</source>
        <translation>Mantiene la dimensione dell'immagine.</translation>
    </message>
    <message>
        <source>No Scale</source>
        <translation>Senza scala</translation>
    </message>
    <message>
        <source>page_Blur Keep Image Hint</source>
        <translation>Adatta l'immagine alla cornice mantenendo le proporzioni.</translation>
    </message>
    <message>
        <source>Keep Image Ratio</source>
        <translation>Proporzioni immagine</translation>
    </message>
    <message>
        <source>page_Blur Keep Border Hint</source>
        <translation>Adatta l'immagine in modo che il bordo mantenga le proporzioni.</translation>
    </message>
    <message>
        <source>Keep Border Ratio</source>
        <translation>Proporzioni bordo</translation>
    </message>
    <message>
        <source>Inner Image Shift</source>
        <translation>Spostamento immagine interna</translation>
    </message>
    <message>
        <source>page_Blur Shift Horiz Hint</source>
        <translation>Sposta l'immagine interna a sinistra o a destra.</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Orizzontale</translation>
    </message>
    <message>
        <source>page_Blur Shift Vert Hint</source>
        <translation>Sposta l'immagine interna in alto o in basso.</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Verticale</translation>
    </message>
    <message>
        <source>Texture Area</source>
        <translation>Area della texture</translation>
    </message>
    <message>
        <source>page_Face Texture Scale Hint</source>
        <translation>Dimensione della texture sull'immagine.</translation>
    </message>
    <message>
        <source>Texture Scale</source>
        <translation>Scala della texture</translation>
    </message>
    <message>
        <source>page_Face Texture Hint</source>
        <translation>La texture: sceglietene una dalla libreria o caricate un file immagine.</translation>
    </message>
    <message>
        <source>page_Face Simple Mosaic</source>
        <translation>Ripete la texture affiancata.</translation>
    </message>
    <message>
        <source>Simple Mosaic</source>
        <translation>Mosaico</translation>
    </message>
    <message>
        <source>page_Face Mirror Mosaic</source>
        <translation>Ripete la texture a specchio, senza giunte visibili.</translation>
    </message>
    <message>
        <source>Mirror Mosaic</source>
        <translation>Specchio</translation>
    </message>
    <message>
        <source>page_Face Texture Generation</source>
        <translation>Genera una texture senza giunte da quella scelta.</translation>
    </message>
    <message>
        <source>Texture Generation</source>
        <translation>Genera texture</translation>
    </message>
    <message>
        <source>Underlayer</source>
        <translation>Sottostrato</translation>
    </message>
    <message>
        <source>page_Face facePointS hint</source>
        <translation>Direzione della luce sul rilievo della texture.</translation>
    </message>
    <message>
        <source>page_Face Brightness Hint</source>
        <translation>Luminosità dello sottostrato.</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosità</translation>
    </message>
    <message>
        <source>page_Face Contrast Hint</source>
        <translation>Contrasto del rilievo della texture.</translation>
    </message>
    <message>
        <source>Contrast </source>
        <translation>Contr.</translation>
    </message>
    <message>
        <source>page_Face Contrast Degree Hint</source>
        <translation>Quanto rapidamente sale il contrasto.</translation>
    </message>
    <message>
        <source>Contrast Degree</source>
        <translation>Intensità</translation>
    </message>
    <message>
        <source>faceDistortian_2_HINT</source>
        <translation>Quanto il rilievo della texture deforma l'immagine.</translation>
    </message>
    <message>
        <source>Distortian</source>
        <translation>Distorsione</translation>
    </message>
    <message>
        <source>HINT Colors</source>
        <comment>page Glamour</comment>
        <translation>I colori del bagliore glamour; fate clic su uno per cambiarlo.</translation>
    </message>
    <message>
        <source>Colors</source>
        <comment>page Glamour</comment>
        <translation>Colori</translation>
    </message>
    <message>
        <source>Parameters</source>
        <comment>page Glamour</comment>
        <translation>Parametri</translation>
    </message>
    <message>
        <source>HINT Threshold</source>
        <comment>page Glamour</comment>
        <translation>Luminosità da cui inizia il bagliore.</translation>
    </message>
    <message>
        <source>Threshold</source>
        <comment>Portreiture</comment>
        <translation>Soglia</translation>
    </message>
    <message>
        <source>HINT Smoothness</source>
        <comment>page Glamour</comment>
        <translation>Quanto morbidamente viene levigata l'immagine.</translation>
    </message>
    <message>
        <source>Smoothness</source>
        <comment>page Glamour</comment>
        <translation>Morbidezza</translation>
    </message>
    <message>
        <source>Color Mixer</source>
        <translation>Miscelatore colore</translation>
    </message>
    <message>
        <source>Color Mixer HINT</source>
        <comment>page Color Mixer</comment>
        <translation>Miscela i canali di colore nell'immagine in grigio.</translation>
    </message>
    <message>
        <source>Tint</source>
        <translation>Tinta</translation>
    </message>
    <message>
        <source>Tint HINT</source>
        <comment>page Color Mixer</comment>
        <translation>Tonalità e intensità della tinta sull'immagine in grigio.</translation>
    </message>
    <message>
        <source>BW_PARAM_HINT</source>
        <comment>Black and White</comment>
        <translation>Intensità complessiva della conversione.</translation>
    </message>
    <message>
        <source>Param</source>
        <comment>Black and White</comment>
        <translation>Parametro</translation>
    </message>
    <message>
        <source>Color Shifter HINT</source>
        <comment>page ColorShift</comment>
        <translation>Scegliete un intervallo di colori e trascinate per spostarne la tonalità.</translation>
    </message>
    <message>
        <source>All Colors</source>
        <translation>Tutti i colori</translation>
    </message>
    <message>
        <source>Saturation HINT</source>
        <comment>page ColorShift</comment>
        <translation>Saturazione dei colori spostati.</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturazione</translation>
    </message>
    <message>
        <source>Lightness HINT</source>
        <comment>page ColorShift</comment>
        <translation>Luminosità dei colori spostati.</translation>
    </message>
    <message>
        <source>Lightness</source>
        <translation>Luminosità</translation>
    </message>
    <message>
        <source>Matrix Red HINT</source>
        <translation>Quanto di ogni canale entra nel canale rosso.</translation>
    </message>
    <message>
        <source>Red</source>
        <comment>page Matrix</comment>
        <translation>Rosso</translation>
    </message>
    <message>
        <source>Matrix Green HINT</source>
        <translation>Quanto di ogni canale entra nel canale verde.</translation>
    </message>
    <message>
        <source>Green</source>
        <comment>page Matrix</comment>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Matrix Blue HINT</source>
        <translation>Quanto di ogni canale entra nel canale blu.</translation>
    </message>
    <message>
        <source>Blue</source>
        <comment>page Matrix</comment>
        <translation>Blu</translation>
    </message>
    <message>
        <source>Colors</source>
        <comment>page_TwoKeys</comment>
        <translation>Colori</translation>
    </message>
    <message>
        <source>HINT Black</source>
        <comment>page_TwoKeys</comment>
        <translation>Il colore che assumono i toni scuri dell'immagine.</translation>
    </message>
    <message>
        <source>Black</source>
        <comment>page_TwoKeys</comment>
        <translation>Nero</translation>
    </message>
    <message>
        <source>HINT White</source>
        <comment>page_TwoKeys</comment>
        <translation>Il colore che assumono i toni chiari dell'immagine.</translation>
    </message>
    <message>
        <source>White</source>
        <comment>page_TwoKeys</comment>
        <translation>Bianco</translation>
    </message>
    <message>
        <source>Halftone_Posterize_HINT</source>
        <translation>Numero di livelli di tono prima del retino.</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Posterizza</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Griglia</translation>
    </message>
    <message>
        <source>HT_Pattern</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Halftone_Step_HINT</source>
        <translation>Distanza tra i punti del retino.</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Passo</translation>
    </message>
    <message>
        <source>Halftone_Size_HINT</source>
        <translation>Dimensione dei punti del retino.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Halftone_Brightness_HINT</source>
        <translation>Luminosità del risultato.</translation>
    </message>
    <message>
        <source>Halftone_Color_HINT</source>
        <translation>Stampa tutti i punti in un colore fisso.</translation>
    </message>
    <message>
        <source>Fixed Color</source>
        <translation>Colore fisso</translation>
    </message>
    <message>
        <source>halftoneColorPad_HINT</source>
        <translation>Fate clic per scegliere il colore dei punti.</translation>
    </message>
    <message>
        <source>Partout</source>
        <translation>Passe-partout</translation>
    </message>
    <message>
        <source>partoutFrameWidth_HINT</source>
        <translation>Larghezza del passe-partout attorno all'immagine.</translation>
    </message>
    <message>
        <source>Frame Width Partout</source>
        <translation>Larghezza passe-partout</translation>
    </message>
    <message>
        <source>partoutFrameColor_HINT</source>
        <translation>Fate clic per scegliere il colore del passe-partout.</translation>
    </message>
    <message>
        <source>partoutShearWidth_HINT</source>
        <translation>Larghezza del taglio smussato del passe-partout.</translation>
    </message>
    <message>
        <source>Shear Width</source>
        <translation>Larghezza del taglio</translation>
    </message>
    <message>
        <source>partoutShearColor_HINT</source>
        <translation>Fate clic per scegliere il colore del taglio smussato.</translation>
    </message>
    <message>
        <source>partoutShearSlope_HINT</source>
        <translation>Se il taglio smussato scende verso l'esterno o verso l'interno.</translation>
    </message>
    <message>
        <source>Shear Slope</source>
        <translation>Inclinazione del taglio</translation>
    </message>
    <message>
        <source>Outside</source>
        <translation>Esterno</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Interno</translation>
    </message>
    <message>
        <source>partoutShadowPlay_HINT</source>
        <translation>Intensità di luce e ombra sul taglio.</translation>
    </message>
    <message>
        <source>Shadow Play</source>
        <translation>Gioco di ombre</translation>
    </message>
    <message>
        <source>partoutSunPoint_HINT</source>
        <translation>Direzione della luce che cade sul passe-partout.</translation>
    </message>
    <message>
        <source>partoutCornerSize_HINT</source>
        <translation>Dimensione degli angoli tagliati dell'apertura del passe-partout.</translation>
    </message>
    <message>
        <source>Cutting Corners</source>
        <translation>Angoli tagliati</translation>
    </message>
    <message>
        <source>partoutCornerRounded_HINT</source>
        <translation>Arrotonda gli angoli dell'apertura del passe-partout.</translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation>Arrotondato</translation>
    </message>
    <message>
        <source>partoutCornerFully_HINT</source>
        <translation>Arrotonda completamente gli angoli.</translation>
    </message>
    <message>
        <source>Fully</source>
        <translation>Completo</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Classico</translation>
    </message>
    <message>
        <source>partoutAddClassic_HINT</source>
        <translation>Aggiunge una cornice classica con texture attorno al passe-partout.</translation>
    </message>
    <message>
        <source>Add Classic Frame</source>
        <translation>Aggiungi cornice classica</translation>
    </message>
    <message>
        <source>vintageFrameColor_HINT</source>
        <translation>Colore della vignettatura.</translation>
    </message>
    <message>
        <source>Frame Color</source>
        <comment>Vintage Frame</comment>
        <translation>Colore</translation>
    </message>
    <message>
        <source>vintageTransparent_HINT</source>
        <translation>Rende la vignettatura trasparente invece che colorata.</translation>
    </message>
    <message>
        <source>vintageSize_HINT</source>
        <translation>Dimensione della vignettatura.</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>Vintage Frame</comment>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>vintageOpacity_HINT</source>
        <translation>Opacità della vignettatura.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <comment>Vintage Frame</comment>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>vintageShape_HINT</source>
        <translation>Forma della vignettatura, da rotonda a rettangolare.</translation>
    </message>
    <message>
        <source>Shape</source>
        <comment>Vintage Frame</comment>
        <translation>Forma</translation>
    </message>
    <message>
        <source>vintageSmooth_HINT</source>
        <translation>Quanto morbidamente la vignettatura sfuma nell'immagine.</translation>
    </message>
    <message>
        <source>Smooth Transition</source>
        <comment>Vintage Frame</comment>
        <translation>Transizione morbida</translation>
    </message>
    <message>
        <source>vintageOffset_HINT</source>
        <translation>Sposta il centro della vignettatura.</translation>
    </message>
    <message>
        <source>stripeStripeCount_HINT</source>
        <translation>Numero di strisce.</translation>
    </message>
    <message>
        <source>Stripe Count</source>
        <translation>Numero di strisce</translation>
    </message>
    <message>
        <source>stripeStripeSlope_HINT</source>
        <translation>Inclinazione delle strisce.</translation>
    </message>
    <message>
        <source>Stripe Slope</source>
        <translation>Inclinazione strisce</translation>
    </message>
    <message>
        <source>stripeStripeBend_HINT</source>
        <translation>Quanto si curvano le strisce.</translation>
    </message>
    <message>
        <source>Stripe Bend</source>
        <translation>Curvatura strisce</translation>
    </message>
    <message>
        <source>stripeStartAlign_HINT</source>
        <translation>Dove inizia la prima striscia.</translation>
    </message>
    <message>
        <source>Start Stripe Align</source>
        <translation>Allineamento</translation>
    </message>
    <message>
        <source>stripeStartWidth_HINT</source>
        <translation>Larghezza della prima striscia; spuntate la casella per fissarla.</translation>
    </message>
    <message>
        <source>Start Stripe Width</source>
        <translation>Largh. iniziale</translation>
    </message>
    <message>
        <source>stripeSplitterWidth_HINT</source>
        <translation>Larghezza delle linee tra le strisce.</translation>
    </message>
    <message>
        <source>Splitter Width</source>
        <translation>Larghezza separatore</translation>
    </message>
    <message>
        <source>stripeSplitterColor_HINT</source>
        <translation>Colore delle linee tra le strisce.</translation>
    </message>
    <message>
        <source>Splitter Color</source>
        <translation>Colore separatore</translation>
    </message>
    <message>
        <source>To Left</source>
        <translation>A sinistra</translation>
    </message>
    <message>
        <source>stripeHueDelta_HINT</source>
        <translation>Variazione di tonalità da una striscia all'altra.</translation>
    </message>
    <message>
        <source>Hue (Delta)</source>
        <translation>Tonalità (delta)</translation>
    </message>
    <message>
        <source>stripeSatDelta_HINT</source>
        <translation>Variazione di saturazione da una striscia all'altra.</translation>
    </message>
    <message>
        <source>Saturation (Delta)</source>
        <translation>Saturazione (delta)</translation>
    </message>
    <message>
        <source>stripeLumDelta_HINT</source>
        <translation>Variazione di luminanza da una striscia all'altra.</translation>
    </message>
    <message>
        <source>Luminance (Delta)</source>
        <translation>Luminanza (delta)</translation>
    </message>
    <message>
        <source>stripeColorize_HINT</source>
        <translation>Tinge le strisce di un solo colore.</translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation>Colora</translation>
    </message>
    <message>
        <source>stripeColor_HINT</source>
        <translation>Fate clic per scegliere la tinta delle strisce.</translation>
    </message>
    <message>
        <source>To Right</source>
        <translation>A destra</translation>
    </message>
    <message>
        <source>RandomShape_HINT</source>
        <translation>Sceglie valori casuali per la forma delle strisce.</translation>
    </message>
    <message>
        <source>Random Shape</source>
        <comment>Button</comment>
        <translation>Forma casuale</translation>
    </message>
    <message>
        <source>RandomColors_HINT</source>
        <translation>Sceglie valori casuali per i colori delle strisce.</translation>
    </message>
    <message>
        <source>Random Colors</source>
        <comment>Button</comment>
        <translation>Colori casuali</translation>
    </message>
    <message>
        <source>Sundries</source>
        <translation>Varie</translation>
    </message>
    <message>
        <source>Channel Shifts</source>
        <translation>Spostamenti dei canali</translation>
    </message>
    <message>
        <source>Red shift_HINT</source>
        <translation>Spostamento del canale rosso.</translation>
    </message>
    <message>
        <source>Red shift</source>
        <translation>Spostamento rosso</translation>
    </message>
    <message>
        <source>Green shift_HINT</source>
        <translation>Spostamento del canale verde.</translation>
    </message>
    <message>
        <source>Green shift</source>
        <translation>Spostamento verde</translation>
    </message>
    <message>
        <source>Blue shift_HINT</source>
        <translation>Spostamento del canale blu.</translation>
    </message>
    <message>
        <source>Blue shift</source>
        <translation>Spostamento blu</translation>
    </message>
    <message>
        <source>Interlacing</source>
        <translation>Interlacciamento</translation>
    </message>
    <message>
        <source>Interlacing method_HINT</source>
        <translation>Come vengono disegnate le linee di interlacciamento.</translation>
    </message>
    <message>
        <source>Interlacing method</source>
        <translation>Metodo di interlacciamento</translation>
    </message>
    <message>
        <source>Interlacing step_HINT</source>
        <translation>Distanza tra le linee di interlacciamento.</translation>
    </message>
    <message>
        <source>Interlacing step</source>
        <translation>Passo di interlacciamento</translation>
    </message>
    <message>
        <source>Interlacing contrast_HINT</source>
        <translation>Contrasto delle linee di interlacciamento.</translation>
    </message>
    <message>
        <source>Interlacing contrast</source>
        <translation>Contrasto di interlacciamento</translation>
    </message>
    <message>
        <source>Interlacing opacity_HINT</source>
        <translation>Opacità delle linee di interlacciamento.</translation>
    </message>
    <message>
        <source>Interlacing opacity</source>
        <translation>Opacità di interlacciamento</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Rumore</translation>
    </message>
    <message>
        <source>Noise opacity_HINT</source>
        <translation>Opacità del rumore.</translation>
    </message>
    <message>
        <source>Noise opacity</source>
        <translation>Opacità del rumore</translation>
    </message>
    <message>
        <source>Shift and Stretches</source>
        <translation>Spostamenti e allungamenti</translation>
    </message>
    <message>
        <source>Min/Max Height_HINT</source>
        <translation>Altezza minima e massima dei blocchi spostati.</translation>
    </message>
    <message>
        <source>Min/Max Height</source>
        <translation>Altezza</translation>
    </message>
    <message>
        <source>Min/Max Width_HINT</source>
        <translation>Larghezza minima e massima dei blocchi spostati.</translation>
    </message>
    <message>
        <source>Min/Max Width</source>
        <translation>Larghezza</translation>
    </message>
    <message>
        <source>Coef Shifts_HINT</source>
        <translation>Intensità degli spostamenti dei blocchi.</translation>
    </message>
    <message>
        <source>Coef Shifts</source>
        <translation>Coeff. spostam.</translation>
    </message>
    <message>
        <source>Simple Shifts Density_HINT</source>
        <translation>Quanti blocchi vengono spostati.</translation>
    </message>
    <message>
        <source>Simple Shifts Density</source>
        <translation>Densità semplici</translation>
    </message>
    <message>
        <source>Simple Stretches Density_HINT</source>
        <translation>Quanti blocchi vengono allungati.</translation>
    </message>
    <message>
        <source>Simple Stretches Density</source>
        <translation>Densità allungamenti</translation>
    </message>
    <message>
        <source>Min/Max Stretches_HINT</source>
        <translation>Allungamento minimo e massimo dei blocchi.</translation>
    </message>
    <message>
        <source>Min/Max Stretches</source>
        <translation>Allung. min/max</translation>
    </message>
    <message>
        <source>Inverse Shifts Density_HINT</source>
        <translation>Quanti blocchi vengono spostati con i colori invertiti.</translation>
    </message>
    <message>
        <source>Inverse Shifts Density</source>
        <translation>Densità inversi</translation>
    </message>
    <message>
        <source>Inverse Image_HINT</source>
        <translation>Inverte i colori dell'intera immagine.</translation>
    </message>
    <message>
        <source>Inverse Image</source>
        <translation>Inverti immagine</translation>
    </message>
    <message>
        <source>Random Seed_HINT</source>
        <translation>Sceglie un nuovo valore iniziale casuale per il motivo glitch.</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>Riporta ogni parametro dell'effetto corrente al valore predefinito.</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Ripristina impostazioni predefinite</translation>
    </message>
    <message>
        <source>Pen Settings</source>
        <translation>Impostazioni penna</translation>
    </message>
    <message>
        <source>Pen Size_HINT</source>
        <comment>page Focus</comment>
        <translation>Dimensione della penna maschera.</translation>
    </message>
    <message>
        <source>Pen Size</source>
        <translation>Dimensione penna</translation>
    </message>
    <message>
        <source>Filled with color_HINT</source>
        <translation>Mostra l'area mascherata riempita con il colore accanto.</translation>
    </message>
    <message>
        <source>Filled with color</source>
        <translation>Riempito di colore</translation>
    </message>
    <message>
        <source>Chess field_HINT</source>
        <translation>Mostra l'area mascherata come una scacchiera.</translation>
    </message>
    <message>
        <source>&quot;Chess field&quot;</source>
        <translation>&quot;Scacchiera&quot;</translation>
    </message>
    <message>
        <source>Opacity_HINT</source>
        <comment>PenParam</comment>
        <translation>Opacità della maschera mostrata sull'immagine.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <comment>PenParam</comment>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>This mode not support by batching</source>
        <translation>Questa modalità non supporta l'elaborazione batch</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Preferiti</translation>
    </message>
    <message>
        <source>Frames Packs</source>
        <translation>Pacchetti di cornici</translation>
    </message>
    <message>
        <source>Clip photo by central area</source>
        <translation>Ritaglia la foto sull'area centrale</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Rimuovi selezionati</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Rimuovi tutti</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Sposta su</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Sposta giù</translation>
    </message>
    <message>
        <source>Selected rows will be removed, are you sure ?</source>
        <translation>Le righe selezionate verranno rimosse. Sei sicuro?</translation>
    </message>
    <message>
        <source>All rows will be removed, are you sure ?</source>
        <translation>Tutte le righe verranno rimosse. Sei sicuro?</translation>
    </message>
    <message>
        <source>User presets</source>
        <translation>Preimpostazioni utente</translation>
    </message>
    <message>
        <source>The batch applies the saved preset chosen here, not the unsaved changes in the window (&quot;%1&quot;): save them as a preset to apply them.</source>
        <translation>L'elaborazione in serie applica il predefinito salvato scelto qui, non le modifiche non salvate nella finestra («%1»): salvale come predefinito per applicarle.</translation>
    </message>
    <message>
        <source>The batch applies the saved preset chosen here.</source>
        <translation>L'elaborazione in serie applica il predefinito salvato scelto qui.</translation>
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
        <translation>Finestra guide...</translation>
    </message>
    <message>
        <source>GuidelinesDlg_HINT</source>
        <translation>Elenca le guide e le aggiunge, modifica o rimuove per posizione e angolo.</translation>
    </message>
    <message>
        <source>Guideline Delete</source>
        <translation>Elimina guida</translation>
    </message>
    <message>
        <source>GuidelineDelete_HINT</source>
        <translation>Elimina la guida sotto il puntatore.</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Cancella guide</translation>
    </message>
    <message>
        <source>ClearGuidelines_HINT</source>
        <translation>Rimuove tutte le guide del documento.</translation>
    </message>
    <message>
        <source>Lock Guidelines</source>
        <translation>Blocca guide</translation>
    </message>
    <message>
        <source>LockGuidelines_HINT</source>
        <translation>Blocca le guide in modo che non possano essere spostate né eliminate.</translation>
    </message>
</context>
<context>
    <name>ZipLibrary</name>
    <message>
        <source>1-Antique</source>
        <translation>Antico</translation>
    </message>
    <message>
        <source>2-Wood</source>
        <translation>Legno</translation>
    </message>
    <message>
        <source>3-Stone</source>
        <translation>Pietra</translation>
    </message>
    <message>
        <source>4-Ornament</source>
        <translation>Ornamento</translation>
    </message>
    <message>
        <source>5-Metal</source>
        <translation>Metallo</translation>
    </message>
    <message>
        <source>6-Festive</source>
        <translation>Festivo</translation>
    </message>
    <message>
        <source>1-Hearts</source>
        <translation>Cuori</translation>
    </message>
    <message>
        <source>2-Happy Birthday</source>
        <translation>Buon compleanno</translation>
    </message>
    <message>
        <source>3-Flowers</source>
        <translation>Fiori</translation>
    </message>
    <message>
        <source>4-Stars</source>
        <translation>Stelle</translation>
    </message>
    <message>
        <source>5-Winter</source>
        <translation>Inverno</translation>
    </message>
    <message>
        <source>6-Shapes</source>
        <translation>Forme</translation>
    </message>
    <message>
        <source>3-Surface</source>
        <translation>Superficie</translation>
    </message>
    <message>
        <source>&lt;Custom&gt;...</source>
        <translation>&lt;Personalizzato&gt;...</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Non trovato</translation>
    </message>
</context>
<context>
    <name>Zorpa::DataView::WorkSpaceWindow</name>
    <message>
        <source>Blending Options...</source>
        <translation>Opzioni di fusione...</translation>
    </message>
    <message>
        <source>Blending Options</source>
        <translation>Opzioni di fusione</translation>
    </message>
</context>
<context>
    <name>Batching</name>
    <message numerus="yes">
        <source>%n picture(s) had been written before the batch stopped.</source>
        <translation>
            <numerusform>Era stata scritta %n immagine prima che il batch si fermasse.</numerusform>
            <numerusform>Erano state scritte %n immagini prima che il batch si fermasse.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) written to %1.</source>
        <translation>
            <numerusform>%n immagine scritta in %1.</numerusform>
            <numerusform>%n immagini scritte in %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... e %n altro</numerusform>
            <numerusform>... e altri %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out:</source>
        <translation>Esclusi:</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Elaborazione batch</translation>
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
        <translation>giorno/i</translation>
    </message>
    <message>
        <source>hour(s)</source>
        <translation>ora/e</translation>
    </message>
    <message>
        <source>Time remain</source>
        <translation>Tempo rimanente</translation>
    </message>
    <message>
        <source>the effect left it as it was</source>
        <translation>l'effetto l'ha lasciato com'era</translation>
    </message>
    <message>
        <source>Invalid source folder name</source>
        <translation>Nome della cartella di origine non valido</translation>
    </message>
    <message>
        <source>Invalid target folder name</source>
        <translation>Nome della cartella di destinazione non valido</translation>
    </message>
    <message>
        <source>Scanning of folders</source>
        <translation>Scansione delle cartelle</translation>
    </message>
    <message>
        <source>not a picture of a type the program reads</source>
        <translation>non è un'immagine di un tipo che il programma legge</translation>
    </message>
    <message>
        <source>There are no files of supported types</source>
        <translation>Non ci sono file di tipi supportati</translation>
    </message>
    <message>
        <source>Error saving to file</source>
        <translation>Errore durante il salvataggio nel file</translation>
    </message>
    <message>
        <source>Cannot create folder</source>
        <translation>Impossibile creare la cartella</translation>
    </message>
    <message>
        <source>Processing %1 of %2</source>
        <translation>Elaborazione di %1 su %2</translation>
    </message>
    <message>
        <source>Error loading from file</source>
        <translation>Errore durante il caricamento dal file</translation>
    </message>
    <message>
        <source>Error applying a filter</source>
        <translation>Errore durante l'applicazione di un filtro</translation>
    </message>
</context>
<context>
    <name>TVelmoriaActionSet</name>
    <message>
        <source>The help cannot be opened: no program on this computer opens
%1</source>
        <translation>Impossibile aprire la guida: nessun programma di questo computer apre
%1</translation>
    </message>
</context>
<context>
    <name>ZorpaApplication</name>
    <message>
        <source>This file does not exist:</source>
        <translation>Questo file non esiste:</translation>
    </message>
    <message>
        <source>These files do not exist:</source>
        <translation>Questi file non esistono:</translation>
    </message>
</context>
<context>
    <name>PluginUI</name>
    <message>
        <source>The file does not exist.</source>
        <translation>Il file non esiste.</translation>
    </message>
    <message>
        <source>This is a folder, not a picture.</source>
        <translation>È una cartella, non un'immagine.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Impossibile leggere il file: %1</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Il file è vuoto.</translation>
    </message>
    <message>
        <source>PDF documents are written by the program, not read.</source>
        <translation>Il programma scrive i documenti PDF, ma non li legge.</translation>
    </message>
    <message>
        <source>The file is damaged or incomplete.</source>
        <translation>Il file è danneggiato o incompleto.</translation>
    </message>
    <message>
        <source>Reader's report: %1</source>
        <translation>Rapporto del lettore: %1</translation>
    </message>
    <message>
        <source>It is not a picture of a type the program reads.</source>
        <translation>Non è un'immagine di un tipo che il programma legge.</translation>
    </message>
    <message>
        <source>%1 cannot be opened (in %2).</source>
        <translation>Impossibile aprire %1 (in %2).</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Overwrite this preset?</source>
        <translation>Sovrascrivere questo preset?</translation>
    </message>
    <message>
        <source>Delete this preset?</source>
        <translation>Eliminare questo preset?</translation>
    </message>
    <message>
        <source>Do you use result as source image?</source>
        <translation>Usare il risultato come immagine di origine?</translation>
    </message>
    <message>
        <source>Presets (*.arts *.frame)</source>
        <translation>Preset (*.arts *.frame)</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Risultato</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERRORE</translation>
    </message>
    <message>
        <source>Not found pack file</source>
        <translation>File del pacchetto non trovato</translation>
    </message>
    <message>
        <source>Not open pack archive</source>
        <translation>Impossibile aprire l'archivio del pacchetto</translation>
    </message>
    <message>
        <source>Not found custom frame file</source>
        <translation>File della cornice personalizzata non trovato</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Vista</translation>
    </message>
    <message>
        <source>How the source and the result are shown</source>
        <translation>Come vengono mostrati l'originale e il risultato</translation>
    </message>
    <message>
        <source>%1 is damaged: its data ends before the picture does. What could be read is shown; the rest of the picture is made up (grey or coarse). Save the result under another name to keep the file as it is.</source>
        <translation>%1 è danneggiato: i suoi dati finiscono prima dell'immagine. Viene mostrato ciò che si è potuto leggere; il resto dell'immagine è ricostruito (grigio o grossolano). Salva il risultato con un altro nome per lasciare il file com'è.</translation>
    </message>
    <message>
        <source>%1 opened damaged, with part of the picture made up. Replace the file with this result?</source>
        <translation>%1 è stato aperto danneggiato, con parte dell'immagine ricostruita. Sostituire il file con questo risultato?</translation>
    </message>
    <message>
        <source>The layers of %1 cannot be kept under the result (the effect changed the picture's size, place or colour model): the file will hold the result as one flat picture.</source>
        <translation>I livelli di %1 non possono essere conservati sotto il risultato (l'effetto ha cambiato dimensioni, posizione o modello di colore dell'immagine): il file conterrà il risultato come un'unica immagine appiattita.</translation>
    </message>
    <message>
        <source>Save anyway?</source>
        <translation>Salvare comunque?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>start_Plugin_Hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Benvenuto&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Apri un'immagine (Ctrl+O o trascina un file sulla finestra), scegli un effetto nell'elenco in alto e regola i suoi parametri. Il pannello dei suggerimenti descrive il controllo sotto il puntatore del mouse.</translation>
    </message>
    <message>
        <source>%1 holds saved selections that the picture in the window does not: %2. A save keeps them only where it keeps the file's layers, in the program's own documents.</source>
        <translation>%1 contiene selezioni salvate che l'immagine nella finestra non ha: %2. Un salvataggio le conserva solo dove conserva i livelli del file, nei documenti propri del programma.</translation>
    </message>
    <message>
        <source>This is a pipe, device or socket, not a picture.</source>
        <translation>Questa è una pipe, un dispositivo o un socket, non un'immagine.</translation>
    </message>
    <message>
        <source>One view</source>
        <translation>Una vista</translation>
    </message>
    <message>
        <source>Tabs</source>
        <translation>Schede</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Affiancate</translation>
    </message>
    <message>
        <source>Above and below</source>
        <translation>Una sopra l'altra</translation>
    </message>
    <message>
        <source>Saved selections the file does not keep: %1</source>
        <translation>Selezioni salvate che il file non conserva: %1</translation>
    </message>
    <message>
        <source>clip paths</source>
        <translation>tracciati di ritaglio</translation>
    </message>
    <message>
        <source>masks</source>
        <translation>maschere</translation>
    </message>
    <message>
        <source>filters</source>
        <translation>filtri</translation>
    </message>
    <message>
        <source>pattern fills</source>
        <translation>riempimenti a motivo</translation>
    </message>
    <message>
        <source>markers</source>
        <translation>marcatori</translation>
    </message>
    <message>
        <source>dashed strokes</source>
        <translation>tratti tratteggiati</translation>
    </message>
    <message>
        <source>focal points of radial gradients</source>
        <translation>fuochi dei gradienti radiali</translation>
    </message>
    <message>
        <source>gradients that repeat or reflect (spread methods)</source>
        <translation>gradienti ripetuti o riflessi (metodi di estensione)</translation>
    </message>
    <message>
        <source>%1 holds parts that the program does not draw: %2. The picture differs from what other programs show there, and a save keeps it as it is shown here.</source>
        <translation>%1 contiene parti che il programma non disegna: %2. L'immagine differisce da ciò che mostrano altri programmi, e un salvataggio la conserva così come è mostrata qui.</translation>
    </message>
    <message>
        <source>Paths the file does not keep: %1</source>
        <translation>Tracciati che il file non conserva: %1</translation>
    </message>
    <message>
        <source>%1 holds paths that the picture in the window does not: %2. A save keeps them only where it keeps the file's layers, in the program's own documents and in PSD and PSB files.</source>
        <translation>%1 contiene tracciati che l'immagine nella finestra non contiene: %2. Un salvataggio li conserva solo dove conserva i livelli del file: nei documenti propri del programma e nei file PSD e PSB.</translation>
    </message>
    <message>
        <source>%1 is damaged: its data ends after the picture shown, which is whole, and a later page or the transparency mask that followed it is lost. Save the result under another name to keep the file as it is.</source>
        <translation>%1 è danneggiato: i suoi dati finiscono dopo l'immagine mostrata, che è completa, e una pagina successiva o la maschera di trasparenza che la seguiva è persa. Salva il risultato con un altro nome per lasciare il file com'è.</translation>
    </message>
    <message>
        <source>%1 opened damaged: its picture is whole, but a later page or the transparency mask is lost, and the result keeps only the picture. Replace the file with this result?</source>
        <translation>%1 è stato aperto danneggiato: la sua immagine è completa, ma una pagina successiva o la maschera di trasparenza è persa, e il risultato conserva solo l'immagine. Sostituire il file con questo risultato?</translation>
    </message>
    <message>
        <source>%1 links to pictures that were not read: %2. Only PNG and JPEG files in the SVG file's folder or below it are read (no absolute paths, network addresses, pipes or devices); the picture lacks them, and a save does not keep them.</source>
        <translation>%1 rimanda a immagini che non sono state lette: %2. Si leggono solo file PNG e JPEG nella cartella del file SVG o nelle sue sottocartelle (né percorsi assoluti, né indirizzi di rete, né pipe o dispositivi); l’immagine ne è priva, e un salvataggio non li conserva.</translation>
    </message>
    <message>
        <source>Printed into the PDF file %1.</source>
        <translation>Stampato nel file PDF %1.</translation>
    </message>
    <message>
        <source>Nothing was printed: %1 could not be written.</source>
        <translation>Non è stato stampato nulla: impossibile scrivere %1.</translation>
    </message>
    <message>
        <source>The print job went to the spooler of %1.</source>
        <translation>Il lavoro di stampa è stato inviato alla coda di %1.</translation>
    </message>
    <message>
        <source>The spooler of %1 refused the print job: nothing was printed.</source>
        <translation>La coda di %1 ha rifiutato il lavoro di stampa: non è stato stampato nulla.</translation>
    </message>
</context>
<context>
    <name>BatchUIClass</name>
    <message>
        <source>Original Format</source>
        <translation>Formato originale</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Invalid source folder name</source>
        <translation>Nome della cartella di origine non valido</translation>
    </message>
    <message>
        <source>Invalid target folder name</source>
        <translation>Nome della cartella di destinazione non valido</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Elaborazione in serie</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preimpostazione</translation>
    </message>
    <message>
        <source>Source Folder</source>
        <translation>Cartella di origine</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Recursive scanning of folders</source>
        <translation>Cerca anche nelle sottocartelle</translation>
    </message>
    <message>
        <source>Target Folder</source>
        <translation>Cartella di destinazione</translation>
    </message>
    <message>
        <source>Target Filename</source>
        <translation>Nome del file di destinazione</translation>
    </message>
    <message>
        <source>Original filename</source>
        <translation>Nome originale</translation>
    </message>
    <message>
        <source>Add suffix</source>
        <translation>Aggiungi suffisso</translation>
    </message>
    <message>
        <source>New name (with numbering)</source>
        <translation>Nuovo nome (numerato)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Salva come</translation>
    </message>
    <message>
        <source>For RAW</source>
        <translation>Per RAW</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>SaveAsOptions_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Opzioni di salvataggio&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Il formato e le opzioni con cui l'elaborazione in serie salva ogni immagine.</translation>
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
        <translation>Immagini Hald</translation>
    </message>
</context>
<context>
    <name>DocumentFilters</name>
    <message>
        <source>Custom</source>
        <translation>Personalizzato</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Empty LUT</source>
        <translation>LUT vuota</translation>
    </message>
    <message>
        <source>Import LUT</source>
        <translation>Importa LUT</translation>
    </message>
    <message>
        <source>3D LUT &quot;%1&quot;
already exist, override ?</source>
        <translation>La LUT 3D &quot;%1&quot;
esiste già. Sovrascriverla?</translation>
    </message>
    <message>
        <source>Error copy the LUT file to:
&quot;%1&quot;</source>
        <translation>Errore durante la copia del file LUT in:
&quot;%1&quot;</translation>
    </message>
    <message>
        <source>Export LUT</source>
        <translation>Esporta LUT</translation>
    </message>
    <message>
        <source>Delete the 3D LUT &quot;%1&quot;?</source>
        <translation>Eliminare la LUT 3D &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Save custom preset</source>
        <translation>Salva preset personalizzato</translation>
    </message>
    <message>
        <source>Delete custom preset</source>
        <translation>Elimina preset personalizzato</translation>
    </message>
    <message>
        <source>Cancel save custom preset</source>
        <translation>Annulla il salvataggio del preset personalizzato</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; reservied</source>
        <translation>Il nome di preset &quot;%1&quot; è riservato</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; already exist, override ?</source>
        <translation>Il nome di preset &quot;%1&quot; esiste già. Sovrascriverlo?</translation>
    </message>
    <message>
        <source>Preset already exist</source>
        <translation>La preimpostazione esiste già</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a LUT file: it is %2</source>
        <translation>«%1» non è un file LUT: è %2</translation>
    </message>
    <message>
        <source>Incompatible Color Space</source>
        <translation>Spazio colore incompatibile</translation>
    </message>
    <message>
        <source>The presets file is designed for another effect</source>
        <translation>Il file di preset è destinato a un altro effetto</translation>
    </message>
</context>
<context>
    <name>Presets</name>
    <message>
        <source>presets</source>
        <translation>preset</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>Esporta preset</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>Importa preset</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Unsupported filter type</source>
        <translation>Tipo di filtro non supportato</translation>
    </message>
    <message>
        <source>Setting error of preset mode</source>
        <translation>Errore di impostazione della modalità preset</translation>
    </message>
    <message>
        <source>Error opening frame library</source>
        <translation>Errore durante l'apertura della libreria di cornici</translation>
    </message>
    <message>
        <source>Source image load error</source>
        <translation>Errore di caricamento dell'immagine di origine</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Errore durante la restituzione dei dati dell'immagine all'applicazione host</translation>
    </message>
    <message>
        <source>Error opening FramePack0.zip file</source>
        <translation>Errore durante l'apertura del file FramePack0.zip</translation>
    </message>
    <message>
        <source>You can not use this picture as a frame. There are no transparent pixels.
The frame must include a transparent area.</source>
        <translation>Non potete usare questa immagine come cornice. Non ha pixel trasparenti.
La cornice deve includere un'area trasparente.</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatica</translation>
    </message>
    <message>
        <source>Unload overlay image</source>
        <translation>Rimuovi l'immagine sovrapposta</translation>
    </message>
    <message>
        <source>Unable load file '%1'</source>
        <translation>Impossibile caricare il file «%1»</translation>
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
        <translation>Salvare le modifiche?</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>&amp;Don't save</source>
        <translation>&amp;Non salvare</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Salva</translation>
    </message>
    <message>
        <source>Do you want to save the changes to %1?</source>
        <translation>Vuoi salvare le modifiche a %1?</translation>
    </message>
    <message>
        <source>&amp;Don't apply</source>
        <translation>&amp;Non applicare</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Applica</translation>
    </message>
    <message>
        <source>Do you want to apply the changes?</source>
        <translation>Vuoi applicare le modifiche?</translation>
    </message>
    <message>
        <source>Do you want to apply the changes to %1?</source>
        <translation>Vuoi applicare le modifiche a %1?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>Velmoria</name>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Interrupt image processing?</source>
        <translation>Interrompere l'elaborazione dell'immagine?</translation>
    </message>
    <message>
        <source>Select image with transparent area</source>
        <translation>Scegliete un'immagine con un'area trasparente</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Immagine PNG (*.png)</translation>
    </message>
    <message>
        <source>Texture will be clean, you certain?</source>
        <translation>La texture verrà svuotata. Sei sicuro?</translation>
    </message>
    <message>
        <source>Image not have alpha channel</source>
        <translation>L'immagine non ha un canale alfa</translation>
    </message>
    <message>
        <source>There is no memory for filter work</source>
        <translation>Memoria insufficiente per l'effetto</translation>
    </message>
    <message>
        <source>Empty texture inadmissibly</source>
        <translation>Una texture vuota non è ammessa</translation>
    </message>
    <message>
        <source>Unnamed image, select texture again</source>
        <translation>Immagine senza nome, scegli di nuovo la texture</translation>
    </message>
    <message>
        <source>Unable load texture image</source>
        <translation>Impossibile caricare l'immagine della texture</translation>
    </message>
    <message>
        <source>Incomplete color space</source>
        <translation>Spazio colore incompleto</translation>
    </message>
    <message>
        <source>Image already is pure gray</source>
        <translation>L'immagine è già in scala di grigi</translation>
    </message>
    <message>
        <source>Transparency is locked on this layer. You can use color.
Or back to the editor and unlock transparency / duplicate the layer.</source>
        <translation>La trasparenza di questo livello è bloccata. Puoi usare un colore.
Oppure torna all'editor e sblocca la trasparenza / duplica il livello.</translation>
    </message>
    <message>
        <source>Velmoria preset</source>
        <translation>Predefinito Velmoria</translation>
    </message>
    <message>
        <source>Load parameters from</source>
        <translation>Carica parametri da</translation>
    </message>
    <message>
        <source>Save current parameters as</source>
        <translation>Salva i parametri attuali come</translation>
    </message>
</context>
<context>
    <name>PresetsDialogUIClass</name>
    <message>
        <source>User presets</source>
        <translation>Preset dell'utente</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importa</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>Import presets</source>
        <translation>Importa preset</translation>
    </message>
    <message>
        <source>Export presets</source>
        <translation>Esporta preset</translation>
    </message>
</context>
<context>
    <name>ACCOptionsDlg</name>
    <message>
        <source>Auto Color Correction Options</source>
        <translation>Opzioni della correzione automatica del colore</translation>
    </message>
    <message>
        <source>Algorithms</source>
        <translation>Algoritmi</translation>
    </message>
    <message>
        <source>Enhance Monochromatic Contrast</source>
        <translation>Migliora il contrasto monocromatico</translation>
    </message>
    <message>
        <source>Enhance Per Channel Contrast</source>
        <translation>Migliora il contrasto per canale</translation>
    </message>
    <message>
        <source>Target Colors &amp;&amp; Clipping</source>
        <translation>Colori di destinazione &amp;&amp; ritaglio</translation>
    </message>
    <message>
        <source>Shadows clip</source>
        <translation>Ritaglio ombre</translation>
    </message>
    <message>
        <source>Highlights clip</source>
        <translation>Ritaglio luci</translation>
    </message>
    <message>
        <source>Save as defaults</source>
        <translation>Salva come predefiniti</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Ripristina predefiniti</translation>
    </message>
</context>
<context>
    <name>CTX:PresetsVelmoria</name>
    <message>
        <source>Almond</source>
        <translation>Mandorla</translation>
    </message>
    <message>
        <source>Black Strokes</source>
        <translation>Tratti neri</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Nuvola</translation>
    </message>
    <message>
        <source>Double Frame</source>
        <translation>Doppia cornice</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>Vetro</translation>
    </message>
    <message>
        <source>Glaze</source>
        <translation>Smalto</translation>
    </message>
    <message>
        <source>Gold Frame</source>
        <translation>Cornice dorata</translation>
    </message>
    <message>
        <source>Harmony</source>
        <translation>Armonia</translation>
    </message>
    <message>
        <source>Memory Book</source>
        <translation>Libro dei ricordi</translation>
    </message>
    <message>
        <source>Postcard</source>
        <translation>Cartolina</translation>
    </message>
    <message>
        <source>Retro Style</source>
        <translation>Stile retrò</translation>
    </message>
    <message>
        <source>Silver Frame</source>
        <translation>Cornice argentata</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Vintage</translation>
    </message>
    <message>
        <source>B&amp;W Photo</source>
        <translation>Foto B/N</translation>
    </message>
    <message>
        <source>B&amp;W Bright</source>
        <translation>B/N luminoso</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Seppia</translation>
    </message>
    <message>
        <source>Sepia Light</source>
        <translation>Seppia chiaro</translation>
    </message>
    <message>
        <source>Warm</source>
        <translation>Caldo</translation>
    </message>
    <message>
        <source>Restrained Color</source>
        <translation>Colore contenuto</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Apple Green</source>
        <translation>Verde mela</translation>
    </message>
    <message>
        <source>Baroque</source>
        <translation>Barocco</translation>
    </message>
    <message>
        <source>Bohemian</source>
        <translation>Bohémien</translation>
    </message>
    <message>
        <source>Calamondin</source>
        <translation>Calamondino</translation>
    </message>
    <message>
        <source>Dark Green</source>
        <translation>Verde scuro</translation>
    </message>
    <message>
        <source>Easter</source>
        <translation>Pasqua</translation>
    </message>
    <message>
        <source>Flower Garland</source>
        <translation>Ghirlanda di fiori</translation>
    </message>
    <message>
        <source>Forget-Me-Not</source>
        <translation>Nontiscordardimé</translation>
    </message>
    <message>
        <source>Geometric</source>
        <translation>Geometrico</translation>
    </message>
    <message>
        <source>Gothic</source>
        <translation>Gotico</translation>
    </message>
    <message>
        <source>Gray Alder Wood</source>
        <translation>Legno di ontano grigio</translation>
    </message>
    <message>
        <source>Gray Brick</source>
        <translation>Mattone grigio</translation>
    </message>
    <message>
        <source>Holly</source>
        <translation>Agrifoglio</translation>
    </message>
    <message>
        <source>Jingle Bells</source>
        <translation>Campanelli</translation>
    </message>
    <message>
        <source>Jungle</source>
        <translation>Giungla</translation>
    </message>
    <message>
        <source>Lemon Chiffon</source>
        <translation>Chiffon al limone</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Lettera</translation>
    </message>
    <message>
        <source>Luxury</source>
        <translation>Lusso</translation>
    </message>
    <message>
        <source>Moss Green</source>
        <translation>Verde muschio</translation>
    </message>
    <message>
        <source>Pumpkins</source>
        <translation>Zucche</translation>
    </message>
    <message>
        <source>Shabby Chic</source>
        <translation>Shabby chic</translation>
    </message>
    <message>
        <source>Simple Elegance</source>
        <translation>Eleganza semplice</translation>
    </message>
    <message>
        <source>Snowflakes</source>
        <translation>Fiocchi di neve</translation>
    </message>
    <message>
        <source>Xmas</source>
        <translation>Natale</translation>
    </message>
    <message>
        <source>Black Frame</source>
        <translation>Cornice nera</translation>
    </message>
    <message>
        <source>Blackberry</source>
        <translation>Mora</translation>
    </message>
    <message>
        <source>Chief</source>
        <translation>Capo</translation>
    </message>
    <message>
        <source>Cotton Candy</source>
        <translation>Zucchero filato</translation>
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
        <translation>Granato</translation>
    </message>
    <message>
        <source>Honeydew</source>
        <translation>Melone</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>Mezzanotte</translation>
    </message>
    <message>
        <source>Misty</source>
        <translation>Nebbioso</translation>
    </message>
    <message>
        <source>Right Shift</source>
        <translation>Spostato a destra</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Ombra</translation>
    </message>
    <message>
        <source>Wide Frame</source>
        <translation>Cornice larga</translation>
    </message>
    <message>
        <source>Amethyst</source>
        <translation>Ametista</translation>
    </message>
    <message>
        <source>Cold Night</source>
        <translation>Notte fredda</translation>
    </message>
    <message>
        <source>Ice Cream</source>
        <translation>Gelato</translation>
    </message>
    <message>
        <source>Ice Flowers</source>
        <translation>Fiori di ghiaccio</translation>
    </message>
    <message>
        <source>Rime</source>
        <translation>Brina</translation>
    </message>
    <message>
        <source>Salt &amp; Pepper</source>
        <translation>Sale e pepe</translation>
    </message>
    <message>
        <source>Sand Blast</source>
        <translation>Sabbiatura</translation>
    </message>
    <message>
        <source>Snowstorm</source>
        <translation>Tormenta di neve</translation>
    </message>
    <message>
        <source>Intense</source>
        <translation>Intenso</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>Naturale</translation>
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
        <translation>Nero</translation>
    </message>
    <message>
        <source>Blue Lines</source>
        <translation>Linee blu</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Marrone</translation>
    </message>
    <message>
        <source>Color Halftone</source>
        <translation>Retino a colori</translation>
    </message>
    <message>
        <source>Comic Lines</source>
        <translation>Linee da fumetto</translation>
    </message>
    <message>
        <source>Cross-Stitch</source>
        <translation>Punto croce</translation>
    </message>
    <message>
        <source>Dash</source>
        <translation>Trattini</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Punti</translation>
    </message>
    <message>
        <source>Gross BW</source>
        <translation>B/N grossolano</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>Monocromo</translation>
    </message>
    <message>
        <source>Orange Dots</source>
        <translation>Punti arancioni</translation>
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
        <translation>Strisce</translation>
    </message>
    <message>
        <source>BW</source>
        <translation>B/N</translation>
    </message>
    <message>
        <source>BW Contrast</source>
        <translation>B/N contrastato</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Scuro</translation>
    </message>
    <message>
        <source>Inverse</source>
        <translation>Inverso</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Chiaro</translation>
    </message>
    <message>
        <source>More Blue</source>
        <translation>Più blu</translation>
    </message>
    <message>
        <source>More Green</source>
        <translation>Più verde</translation>
    </message>
    <message>
        <source>More Red</source>
        <translation>Più rosso</translation>
    </message>
    <message>
        <source>Black Reverse</source>
        <translation>Retro nero</translation>
    </message>
    <message>
        <source>Bottom Curl</source>
        <translation>Ricciolo in basso</translation>
    </message>
    <message>
        <source>Bronze Reverse</source>
        <translation>Retro bronzo</translation>
    </message>
    <message>
        <source>Celadon Background</source>
        <translation>Sfondo celadon</translation>
    </message>
    <message>
        <source>Dark Lavender Background</source>
        <translation>Sfondo lavanda scuro</translation>
    </message>
    <message>
        <source>Gold Reverse</source>
        <translation>Retro dorato</translation>
    </message>
    <message>
        <source>Left Curl</source>
        <translation>Ricciolo a sinistra</translation>
    </message>
    <message>
        <source>Rouleau</source>
        <translation>Rotolo</translation>
    </message>
    <message>
        <source>Silver Reverse</source>
        <translation>Retro argentato</translation>
    </message>
    <message>
        <source>Slight Curl</source>
        <translation>Leggero ricciolo</translation>
    </message>
    <message>
        <source>Christmas</source>
        <translation>Natale</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Classico</translation>
    </message>
    <message>
        <source>Darkwood</source>
        <translation>Legno scuro</translation>
    </message>
    <message>
        <source>Eggplant</source>
        <translation>Melanzana</translation>
    </message>
    <message>
        <source>Fandango</source>
        <translation>Fandango</translation>
    </message>
    <message>
        <source>Flirt</source>
        <translation>Flirt</translation>
    </message>
    <message>
        <source>Gold Gigger</source>
        <translation>Bagliore dorato</translation>
    </message>
    <message>
        <source>Graphite</source>
        <translation>Grafite</translation>
    </message>
    <message>
        <source>Happy New Year</source>
        <translation>Felice anno nuovo</translation>
    </message>
    <message>
        <source>Harvest</source>
        <translation>Raccolto</translation>
    </message>
    <message>
        <source>Heliotrope</source>
        <translation>Eliotropio</translation>
    </message>
    <message>
        <source>High-Tech</source>
        <translation>High-tech</translation>
    </message>
    <message>
        <source>Ivory</source>
        <translation>Avorio</translation>
    </message>
    <message>
        <source>Old School</source>
        <translation>Vecchia scuola</translation>
    </message>
    <message>
        <source>Oval</source>
        <translation>Ovale</translation>
    </message>
    <message>
        <source>Peach</source>
        <translation>Pesca</translation>
    </message>
    <message>
        <source>Photo Album</source>
        <translation>Album fotografico</translation>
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
        <translation>Quarzo</translation>
    </message>
    <message>
        <source>Romantic</source>
        <translation>Romantico</translation>
    </message>
    <message>
        <source>Sacrament</source>
        <translation>Sacramento</translation>
    </message>
    <message>
        <source>White Chocolate</source>
        <translation>Cioccolato bianco</translation>
    </message>
    <message>
        <source>Winter Forest</source>
        <translation>Bosco d'inverno</translation>
    </message>
    <message>
        <source>B-Day</source>
        <translation>Compleanno</translation>
    </message>
    <message>
        <source>Camomile</source>
        <translation>Camomilla</translation>
    </message>
    <message>
        <source>Сelebration</source>
        <translation>Festa</translation>
    </message>
    <message>
        <source>Christmas Balls</source>
        <translation>Palline di Natale</translation>
    </message>
    <message>
        <source>Coffee Time</source>
        <translation>Pausa caffè</translation>
    </message>
    <message>
        <source>Comics</source>
        <translation>Fumetti</translation>
    </message>
    <message>
        <source>Cupid's-Delight</source>
        <translation>Delizia di Cupido</translation>
    </message>
    <message>
        <source>Flowers</source>
        <translation>Fiori</translation>
    </message>
    <message>
        <source>Green </source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Hall of Fame</source>
        <translation>Hall of fame</translation>
    </message>
    <message>
        <source>Holiday Rush</source>
        <translation>Frenesia delle feste</translation>
    </message>
    <message>
        <source>Little Princess</source>
        <translation>Piccola principessa</translation>
    </message>
    <message>
        <source>Love Letter</source>
        <translation>Lettera d'amore</translation>
    </message>
    <message>
        <source>Merry Xmas</source>
        <translation>Buon Natale</translation>
    </message>
    <message>
        <source>Ornamental</source>
        <translation>Ornamentale</translation>
    </message>
    <message>
        <source>Plants</source>
        <translation>Piante</translation>
    </message>
    <message>
        <source>Spring</source>
        <translation>Primavera</translation>
    </message>
    <message>
        <source>Starry Sky</source>
        <translation>Cielo stellato</translation>
    </message>
    <message>
        <source>Stellar </source>
        <translation>Stellare</translation>
    </message>
    <message>
        <source>Strawberry</source>
        <translation>Fragola</translation>
    </message>
    <message>
        <source>Sunny Day</source>
        <translation>Giornata di sole</translation>
    </message>
    <message>
        <source>Sweet Couple </source>
        <translation>Dolce coppia</translation>
    </message>
    <message>
        <source>Trick or Treat</source>
        <translation>Dolcetto o scherzetto</translation>
    </message>
    <message>
        <source>Valentine</source>
        <translation>San Valentino</translation>
    </message>
    <message>
        <source>Vitrage</source>
        <translation>Vetrata</translation>
    </message>
    <message>
        <source>Witchcraft</source>
        <translation>Stregoneria</translation>
    </message>
    <message>
        <source>Xmas Cheer</source>
        <translation>Allegria natalizia</translation>
    </message>
    <message>
        <source>Yellow Shapes</source>
        <translation>Forme gialle</translation>
    </message>
    <message>
        <source>Black Coffee</source>
        <translation>Caffè nero</translation>
    </message>
    <message>
        <source>Black Mirror</source>
        <translation>Specchio nero</translation>
    </message>
    <message>
        <source>Black Rags</source>
        <translation>Stracci neri</translation>
    </message>
    <message>
        <source>Caribbean</source>
        <translation>Caraibi</translation>
    </message>
    <message>
        <source>Flour</source>
        <translation>Farina</translation>
    </message>
    <message>
        <source>Hot Sand</source>
        <translation>Sabbia calda</translation>
    </message>
    <message>
        <source>Magic</source>
        <translation>Magia</translation>
    </message>
    <message>
        <source>Matt</source>
        <translation>Opaco</translation>
    </message>
    <message>
        <source>Metallic</source>
        <translation>Metallico</translation>
    </message>
    <message>
        <source>Newsprint</source>
        <translation>Carta da giornale</translation>
    </message>
    <message>
        <source>Rags</source>
        <translation>Stracci</translation>
    </message>
    <message>
        <source>Rust</source>
        <translation>Ruggine</translation>
    </message>
    <message>
        <source>Shimmer</source>
        <translation>Luccichio</translation>
    </message>
    <message>
        <source>Snow Powder</source>
        <translation>Neve farinosa</translation>
    </message>
    <message>
        <source>White Rags</source>
        <translation>Stracci bianchi</translation>
    </message>
    <message>
        <source>Black Water</source>
        <translation>Acqua nera</translation>
    </message>
    <message>
        <source>Deep Blue</source>
        <translation>Blu profondo</translation>
    </message>
    <message>
        <source>Licorice</source>
        <translation>Liquirizia</translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation>Minimale</translation>
    </message>
    <message>
        <source>Paint Strokes</source>
        <translation>Pennellate</translation>
    </message>
    <message>
        <source>Royal Purple</source>
        <translation>Porpora reale</translation>
    </message>
    <message>
        <source>Sienna</source>
        <translation>Terra di Siena</translation>
    </message>
    <message>
        <source>Squared</source>
        <translation>Quadrettato</translation>
    </message>
    <message>
        <source>Straw</source>
        <translation>Paglia</translation>
    </message>
    <message>
        <source>Thin Lines</source>
        <translation>Linee sottili</translation>
    </message>
    <message>
        <source>Wicker</source>
        <translation>Vimini</translation>
    </message>
    <message>
        <source>Bubble Gum</source>
        <translation>Gomma da masticare</translation>
    </message>
    <message>
        <source>Crystal</source>
        <translation>Cristallo</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Diamante</translation>
    </message>
    <message>
        <source>Dusty Rose</source>
        <translation>Rosa antico</translation>
    </message>
    <message>
        <source>Gold Leaf</source>
        <translation>Foglia d'oro</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Spazio</translation>
    </message>
    <message>
        <source>Sparkles</source>
        <translation>Scintille</translation>
    </message>
    <message>
        <source>Colorful</source>
        <translation>Colorato</translation>
    </message>
    <message>
        <source>Disco Ball</source>
        <translation>Palla da discoteca</translation>
    </message>
    <message>
        <source>Fancywork</source>
        <translation>Ricamo</translation>
    </message>
    <message>
        <source>Flamingo</source>
        <translation>Fenicottero</translation>
    </message>
    <message>
        <source>Gold Dust</source>
        <translation>Polvere d'oro</translation>
    </message>
    <message>
        <source>Lump Sugar</source>
        <translation>Zollette di zucchero</translation>
    </message>
    <message>
        <source>Marshmallow</source>
        <translation>Marshmallow</translation>
    </message>
    <message>
        <source>Moroccan</source>
        <translation>Marocchino</translation>
    </message>
    <message>
        <source>Orchid</source>
        <translation>Orchidea</translation>
    </message>
    <message>
        <source>Pixelation</source>
        <translation>Pixelatura</translation>
    </message>
    <message>
        <source>Plasma TV</source>
        <translation>TV al plasma</translation>
    </message>
    <message>
        <source>Stardust</source>
        <translation>Polvere di stelle</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>Piastrella</translation>
    </message>
    <message>
        <source>Modern</source>
        <translation>Moderno</translation>
    </message>
    <message>
        <source>Desert Night</source>
        <translation>Notte nel deserto</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fucsia</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Azzurro cielo</translation>
    </message>
    <message>
        <source>Emerald</source>
        <translation>Smeraldo</translation>
    </message>
    <message>
        <source>Blond</source>
        <translation>Biondo</translation>
    </message>
    <message>
        <source>Cashmere</source>
        <translation>Cachemire</translation>
    </message>
    <message>
        <source>Honey</source>
        <translation>Miele</translation>
    </message>
    <message>
        <source>Ocean Waves</source>
        <translation>Onde dell'oceano</translation>
    </message>
    <message>
        <source>Accent</source>
        <translation>Accento</translation>
    </message>
    <message>
        <source>Twilight Lavender</source>
        <translation>Lavanda al crepuscolo</translation>
    </message>
    <message>
        <source>Ultra Pink</source>
        <translation>Rosa acceso</translation>
    </message>
    <message>
        <source>Vivid</source>
        <translation>Vivace</translation>
    </message>
    <message>
        <source>Tea Rose</source>
        <translation>Rosa tea</translation>
    </message>
    <message>
        <source>Fusion</source>
        <translation>Fusione</translation>
    </message>
    <message>
        <source>Neon Light</source>
        <translation>Luce al neon</translation>
    </message>
    <message>
        <source>Incognito</source>
        <translation>In incognito</translation>
    </message>
    <message>
        <source>Cornflower</source>
        <translation>Fiordaliso</translation>
    </message>
    <message>
        <source>Radiant</source>
        <translation>Radioso</translation>
    </message>
    <message>
        <source>Desaturation</source>
        <translation>Desaturazione</translation>
    </message>
    <message>
        <source>Coral</source>
        <translation>Corallo</translation>
    </message>
    <message>
        <source>Forest Mint</source>
        <translation>Menta di bosco</translation>
    </message>
    <message>
        <source>Rhythm</source>
        <translation>Ritmo</translation>
    </message>
    <message>
        <source>Storm</source>
        <translation>Tempesta</translation>
    </message>
    <message>
        <source>Dust</source>
        <translation>Polvere</translation>
    </message>
    <message>
        <source>Haze</source>
        <translation>Foschia</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>Inchiostro</translation>
    </message>
    <message>
        <source>Nude Stripes</source>
        <translation>Strisce color nudo</translation>
    </message>
    <message>
        <source>Onyx</source>
        <translation>Onice</translation>
    </message>
    <message>
        <source>Silk</source>
        <translation>Seta</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>Neve</translation>
    </message>
    <message>
        <source>Soft Strokes</source>
        <translation>Tratti morbidi</translation>
    </message>
    <message>
        <source>Strings</source>
        <translation>Corde</translation>
    </message>
    <message>
        <source>Wine Red</source>
        <translation>Rosso vino</translation>
    </message>
    <message>
        <source>Cold</source>
        <translation>Freddo</translation>
    </message>
    <message>
        <source>Darkening</source>
        <translation>Scurire</translation>
    </message>
    <message>
        <source>Lightening</source>
        <translation>Schiarire</translation>
    </message>
    <message>
        <source>Baby Blue</source>
        <translation>Azzurro baby</translation>
    </message>
    <message>
        <source>Cyclamen</source>
        <translation>Ciclamino</translation>
    </message>
    <message>
        <source>Delicate</source>
        <translation>Delicato</translation>
    </message>
    <message>
        <source>Eclipse</source>
        <translation>Eclissi</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Sbiadito</translation>
    </message>
    <message>
        <source>Flair</source>
        <translation>Stile</translation>
    </message>
    <message>
        <source>Flax</source>
        <translation>Lino</translation>
    </message>
    <message>
        <source>Gray Vignette</source>
        <translation>Vignettatura grigia</translation>
    </message>
    <message>
        <source>Intense Shading</source>
        <translation>Ombreggiatura intensa</translation>
    </message>
    <message>
        <source>Joyful Orange</source>
        <translation>Arancione allegro</translation>
    </message>
    <message>
        <source>Light Shading</source>
        <translation>Ombreggiatura leggera</translation>
    </message>
    <message>
        <source>Medium Shading</source>
        <translation>Ombreggiatura media</translation>
    </message>
    <message>
        <source>Retro Movie</source>
        <translation>Film retrò</translation>
    </message>
    <message>
        <source>Rounded Corners</source>
        <translation>Angoli arrotondati</translation>
    </message>
    <message>
        <source>Soft Focus</source>
        <translation>Flou</translation>
    </message>
    <message>
        <source>Transparent Oval</source>
        <translation>Ovale trasparente</translation>
    </message>
    <message>
        <source>White Cloud</source>
        <translation>Nuvola bianca</translation>
    </message>
    <message>
        <source>Alter Ego</source>
        <translation>Alter ego</translation>
    </message>
    <message>
        <source>Blotches</source>
        <translation>Macchie</translation>
    </message>
    <message>
        <source>Blue Lemon</source>
        <translation>Limone blu</translation>
    </message>
    <message>
        <source>Hide and Seek</source>
        <translation>Nascondino</translation>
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
        <translation>Miraggio</translation>
    </message>
    <message>
        <source>Passion Rouge</source>
        <translation>Rosso passione</translation>
    </message>
    <message>
        <source>Retro Gleam</source>
        <translation>Bagliore retrò</translation>
    </message>
    <message>
        <source>Super Shift Green Violet</source>
        <translation>Super spostamento verde viola</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Verticale</translation>
    </message>
</context>
<context>
    <name>Modules</name>
    <message>
        <source>Classic</source>
        <translation>Classica</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Strokes</source>
        <translation>Tratti</translation>
    </message>
    <message>
        <source>Scratches</source>
        <translation>Graffi</translation>
    </message>
    <message>
        <source>Page Curl</source>
        <translation>Pagina piegata</translation>
    </message>
    <message>
        <source>Squares</source>
        <translation>Quadrati</translation>
    </message>
    <message>
        <source>Ragged</source>
        <translation>Strappato</translation>
    </message>
    <message>
        <source>Spray</source>
        <translation>Spray</translation>
    </message>
    <message>
        <source>Artistic</source>
        <translation>Artistico</translation>
    </message>
    <message>
        <source>Frost</source>
        <translation>Gelo</translation>
    </message>
    <message>
        <source>Artistic Crop</source>
        <translation>Ritaglio artistico</translation>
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
        <translation>Bianco e nero</translation>
    </message>
    <message>
        <source>Shift Colors</source>
        <translation>Sposta colori</translation>
    </message>
    <message>
        <source>Channel Mixer</source>
        <translation>Miscelatore canali</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Texture</translation>
    </message>
    <message>
        <source>Glamour</source>
        <translation>Glamour</translation>
    </message>
    <message>
        <source>Two Keys</source>
        <translation>Due chiavi</translation>
    </message>
    <message>
        <source>Halftone</source>
        <translation>Retino</translation>
    </message>
    <message>
        <source>Stripes</source>
        <translation>Strisce</translation>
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
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Classica&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Una cornice di uno o più bordi colorati attorno all'immagine.</translation>
    </message>
    <message>
        <source>HINT Pattern</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Motivo&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Una cornice riempita con un motivo.</translation>
    </message>
    <message>
        <source>HINT Strokes</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Tratti&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Una cornice di pennellate lungo i bordi.</translation>
    </message>
    <message>
        <source>HINT Scratches</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Graffi&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Graffi e grana sull'immagine, come su una vecchia pellicola.</translation>
    </message>
    <message>
        <source>HINT Page Curl</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Pagina piegata&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Arriccia un angolo dell'immagine come una pagina.</translation>
    </message>
    <message>
        <source>HINT Squares</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Quadrati&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Una cornice di quadrati che spezzano i bordi.</translation>
    </message>
    <message>
        <source>HINT Ragged</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Strappato&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Bordi strappati e sfilacciati.</translation>
    </message>
    <message>
        <source>HINT Spray</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Spray&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Bordi sfumati come con l'aerografo.</translation>
    </message>
    <message>
        <source>HINT Artistic</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Artistico&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Bordi artistici ricavati da una maschera.</translation>
    </message>
    <message>
        <source>HINT Frost</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Gelo&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Bordi ghiacciati, come su un vetro freddo.</translation>
    </message>
    <message>
        <source>HINT Artistic Crop</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Ritaglio artistico&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ritaglia l'immagine secondo una forma artistica.</translation>
    </message>
    <message>
        <source>HINT Partout</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Passe-partout&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Un passe-partout attorno all'immagine, come in una cornice.</translation>
    </message>
    <message>
        <source>HINT Vintage</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Vintage&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;I toni, la vignettatura e l'usura di una vecchia fotografia.</translation>
    </message>
    <message>
        <source>HINT Vova Dodivud Udazez</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Vova Dodivud Udazez&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cornici dai pacchetti di cornici, con spazi per le tue fotografie.</translation>
    </message>
    <message>
        <source>HINT Black and White</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Bianco e nero&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Rende l'immagine in bianco e nero, con una miscela dei canali.</translation>
    </message>
    <message>
        <source>HINT Shift Colors</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Sposta colori&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Sposta i colori dell'immagine.</translation>
    </message>
    <message>
        <source>HINT Channel Mixer</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Miscelatore canali&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Miscela i canali di colore in nuovi canali.</translation>
    </message>
    <message>
        <source>HINT Texture</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Texture&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Applica una texture sull'immagine.</translation>
    </message>
    <message>
        <source>HINT Glamour</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Glamour&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Un bagliore morbido che leviga la pelle e illumina l'immagine.</translation>
    </message>
    <message>
        <source>HINT Two Keys</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Due chiavi&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Trasforma i toni scuri e chiari in due colori.</translation>
    </message>
    <message>
        <source>HINT Halftone</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Retino&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Stampa l'immagine a punti, come in un giornale.</translation>
    </message>
    <message>
        <source>HINT Stripes</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Strisce&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Strisce sull'immagine.</translation>
    </message>
    <message>
        <source>HINT Glitch</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Glitch&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Disturbi digitali: righe spostate, canali di colore e rumore.</translation>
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
        <translation>Cerchio</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Ortogonale</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Orizzontale</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Sinistra</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linea</translation>
    </message>
    <message>
        <source>Rhomb</source>
        <translation>Rombo</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Destra</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Quadrato</translation>
    </message>
    <message>
        <source>Triangular</source>
        <translation>Triangolare</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Verticale</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Morbido</translation>
    </message>
    <message>
        <source>Grain</source>
        <translation>Grana</translation>
    </message>
    <message>
        <source>Spot</source>
        <translation>Macchia</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Sovrapponi</translation>
    </message>
    <message>
        <source>Softlight</source>
        <translation>Luce soffusa</translation>
    </message>
</context>
<context>
    <name>Navigator</name>
    <message>
        <source>Navigator</source>
        <translation>Navigatore</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Scala</translation>
    </message>
    <message>
        <source>Reduce Scale</source>
        <translation>Riduci</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>Fit image</source>
        <translation>Adatta immagine</translation>
    </message>
</context>
<context>
    <name>Zorpa::DataView::Navigator</name>
    <message>
        <source>Navigator</source>
        <translation>Navigatore</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Scala</translation>
    </message>
    <message>
        <source>Reduce Scale</source>
        <translation>Riduci</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>Fit image</source>
        <translation>Adatta immagine</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Navigatore&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Mostra l'intera immagine; la cornice indica la parte nella vista. Trascina la cornice per spostare la vista; cambia la scala con la casella, il cursore o i pulsanti.</translation>
    </message>
</context>
<context>
    <name>PackListUpdate</name>
    <message>
        <source>Attention</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>New frame pack is available! Update the list of the packs?</source>
        <translation>È disponibile un nuovo pacchetto di cornici! Aggiornare l'elenco dei pacchetti?</translation>
    </message>
</context>
<context>
    <name>PackManager</name>
    <message>
        <source>Put to favorites</source>
        <translation>Aggiungi ai preferiti</translation>
    </message>
    <message>
        <source>Select a pack of the list to download it.</source>
        <translation>Seleziona un pacchetto dell'elenco per scaricarlo.</translation>
    </message>
    <message>
        <source>Select a pack in the pack folder to delete it.</source>
        <translation>Seleziona un pacchetto nella cartella dei pacchetti per eliminarlo.</translation>
    </message>
    <message>
        <source>This pack is in the pack folder already.</source>
        <translation>Questo pacchetto è già nella cartella dei pacchetti.</translation>
    </message>
    <message>
        <source>The pack list gives no download for this pack (its size and checksum).</source>
        <translation>L'elenco dei pacchetti non indica un download per questo pacchetto (dimensione e checksum).</translation>
    </message>
    <message>
        <source>Download the selected pack into the pack folder.</source>
        <translation>Scarica il pacchetto selezionato nella cartella dei pacchetti.</translation>
    </message>
    <message>
        <source>Delete the selected pack from the pack folder.</source>
        <translation>Elimina il pacchetto selezionato dalla cartella dei pacchetti.</translation>
    </message>
    <message>
        <source>This pack is not in the pack folder: there is nothing to delete.</source>
        <translation>Questo pacchetto non è nella cartella dei pacchetti: non c'è nulla da eliminare.</translation>
    </message>
    <message>
        <source>Select one pack at a time to download it.</source>
        <translation>Seleziona un solo pacchetto alla volta per scaricarlo.</translation>
    </message>
    <message>
        <source>Delete the selected packs from the pack folder.</source>
        <translation>Elimina i pacchetti selezionati dalla cartella dei pacchetti.</translation>
    </message>
    <message>
        <source>Some of the selected packs are not in the pack folder: select only packs that are there to delete them.</source>
        <translation>Alcuni dei pacchetti selezionati non sono nella cartella dei pacchetti: per eliminarli seleziona solo pacchetti che vi si trovano.</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>Download non riuscito: %1.</translation>
    </message>
    <message>
        <source>the pack list gives no size and checksum</source>
        <translation>l'elenco dei pacchetti non indica dimensione e checksum</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Download in corso...</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERRORE</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personali</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Scaricati</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tutti</translation>
    </message>
    <message>
        <source>Using only</source>
        <translation>Solo in uso</translation>
    </message>
    <message>
        <source>Liked only</source>
        <translation>Solo preferiti</translation>
    </message>
    <message>
        <source>Not loaded</source>
        <translation>Non caricati</translation>
    </message>
    <message>
        <source>Available Frame Packs</source>
        <translation>Pacchetti di cornici disponibili</translation>
    </message>
    <message>
        <source>Reload List</source>
        <translation>Ricarica elenco</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crea</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostra</translation>
    </message>
    <message>
        <source>Stroke list mode</source>
        <translation>Vista elenco</translation>
    </message>
    <message>
        <source>Icon grid mode</source>
        <translation>Vista a griglia</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>no download server is set</source>
        <translation>nessun server di download impostato</translation>
    </message>
    <message>
        <source>Pack: %1
It will be removed, are you sure ?</source>
        <translation>Pacchetto: %1
Verrà rimosso. Sei sicuro?</translation>
    </message>
    <message>
        <source>Specified packs will be removed, are you sure ?</source>
        <translation>I pacchetti selezionati verranno rimossi. Sei sicuro?</translation>
    </message>
    <message>
        <source>File: %1
Can't delete the file.
Perhaps it is open in the Frame or some program.</source>
        <translation>File: %1
Impossibile eliminare il file.
Forse è aperto nella cornice o in un altro programma.</translation>
    </message>
    <message>
        <source>Updating Information... </source>
        <translation>Aggiornamento delle informazioni... </translation>
    </message>
    <message>
        <source>The pack cannot be downloaded: no download server is set.</source>
        <translation>Impossibile scaricare il pacchetto: non è impostato alcun server di download.</translation>
    </message>
    <message>
        <source>The list of packs cannot be reloaded: no download server is set.</source>
        <translation>Impossibile ricaricare l’elenco dei pacchetti: non è impostato alcun server di download.</translation>
    </message>
</context>
<context>
    <name>OptionsUIClass</name>
    <message>
        <source>Under Settings Panel</source>
        <translation>Sotto il pannello delle impostazioni</translation>
    </message>
    <message>
        <source>Under Image Window</source>
        <translation>Sotto la finestra dell'immagine</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Nascondi</translation>
    </message>
    <message>
        <source>Select Pack Folder</source>
        <translation>Scegli cartella dei pacchetti</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Interface Scale</source>
        <translation>Scala dell'interfaccia</translation>
    </message>
    <message>
        <source>Interface Theme</source>
        <translation>Tema dell'interfaccia</translation>
    </message>
    <message>
        <source>Autorun after each changing</source>
        <translation>Esegui automaticamente dopo ogni modifica</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>File recenti</translation>
    </message>
    <message>
        <source>Lock the Control Panel</source>
        <translation>Blocca il pannello di controllo</translation>
    </message>
    <message>
        <source>Zoom fit after frame select</source>
        <translation>Adatta lo zoom dopo la scelta della cornice</translation>
    </message>
    <message>
        <source>Set Frame Packs Folder</source>
        <translation>Cartella dei pacchetti di cornici</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Sfoglia...</translation>
    </message>
    <message>
        <source>Hints</source>
        <translation>Suggerimenti</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>Categories</name>
    <message>
        <source>Frames</source>
        <translation>Cornici</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effetti</translation>
    </message>
    <message>
        <source>HINT Frames</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cornici&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Effetti che mettono una cornice o dei bordi attorno all'immagine.</translation>
    </message>
    <message>
        <source>HINT Effects</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Effetti&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Effetti che cambiano i toni, i colori o la texture dell'immagine.</translation>
    </message>
</context>
<context>
    <name>BatchProgressUIClass</name>
    <message>
        <source>Batch processing</source>
        <translation>Elaborazione in serie</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Preparazione...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Process will be canceled, you are assured ?</source>
        <translation>Il processo verrà annullato. Sei sicuro?</translation>
    </message>
    <message>
        <source>Process is canceled, wait for end...</source>
        <translation>Il processo è annullato, attendere la fine...</translation>
    </message>
</context>
<context>
    <name>PresetsUIClass</name>
    <message>
        <source>User presets</source>
        <translation>Preimpostazioni utente</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Stile:</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Elimina tutto prima di importare</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>Se il nome esiste già:</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>Rinomina e aggiungi</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Sostituisci</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importa</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
</context>
<context>
    <name>CommonText</name>
    <message>
        <source>Load image from file</source>
        <translation>Carica immagine da file</translation>
    </message>
    <message>
        <source>Save result image into file</source>
        <translation>Salva il risultato in un file</translation>
    </message>
    <message>
        <source>Print result image on printer</source>
        <translation>Stampa il risultato</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>About the program</source>
        <translation>Informazioni sul programma</translation>
    </message>
    <message>
        <source>Apply the result to the image</source>
        <translation>Applica il risultato all'immagine</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Esegui</translation>
    </message>
    <message>
        <source>Cancel the result</source>
        <translation>Annulla il risultato</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Ripeti</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Elaborazione in serie</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Condividi</translation>
    </message>
    <message>
        <source>LoadImage_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Apri&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Apre un'immagine da un file.</translation>
    </message>
    <message>
        <source>SaveImage_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Salva&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Salva il risultato in un file.</translation>
    </message>
    <message>
        <source>Print_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Stampa&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Stampa il risultato, o lo scrive come PDF se non c'è una stampante.</translation>
    </message>
    <message>
        <source>Help_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Guida&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Apre le pagine della guida.</translation>
    </message>
    <message>
        <source>Info_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Informazioni&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Mostra la versione del programma e i dati del produttore.</translation>
    </message>
    <message>
        <source>Apply_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Applica&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Rende il risultato la nuova immagine di origine.</translation>
    </message>
    <message>
        <source>BTN_OPTION_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Preferenze&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Apre le preferenze: lingua, stile, cartelle e altro.</translation>
    </message>
    <message>
        <source>Run_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Esegui&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Esegue l'effetto con i parametri attuali.</translation>
    </message>
    <message>
        <source>Cancel_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Annulla&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Scarta il risultato e mostra di nuovo l'immagine di origine.</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Annulla&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Toglie l'ultimo tratto di pennello della maschera di Glitch.</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Ripeti&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ridisegna l'ultimo tratto di pennello tolto dalla maschera di Glitch.</translation>
    </message>
    <message>
        <source>BTN_BATCH_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Elaborazione in serie&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Applica un predefinito a ogni immagine di una cartella.</translation>
    </message>
    <message>
        <source>BTN_SHARE_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Condividi&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Condivide il risultato.</translation>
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
        <translation>sono accettati solo indirizzi https</translation>
    </message>
    <message>
        <source>redirection to a non-https address</source>
        <translation>reindirizzamento a un indirizzo non https</translation>
    </message>
    <message>
        <source>invalid Content-Length</source>
        <translation>Content-Length non valido</translation>
    </message>
    <message>
        <source>unexpected size %1</source>
        <translation>dimensione inattesa %1</translation>
    </message>
    <message>
        <source>more data than expected</source>
        <translation>più dati del previsto</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>impossibile scrivere %1</translation>
    </message>
    <message>
        <source>no data from the server</source>
        <translation>nessun dato dal server</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>annullato</translation>
    </message>
    <message>
        <source>redirection not followed</source>
        <translation>reindirizzamento non seguito</translation>
    </message>
    <message>
        <source>no temporary file</source>
        <translation>nessun file temporaneo</translation>
    </message>
    <message>
        <source>size %1 instead of %2</source>
        <translation>dimensione %1 invece di %2</translation>
    </message>
    <message>
        <source>checksum mismatch</source>
        <translation>checksum non corrispondente</translation>
    </message>
    <message>
        <source>the temporary file %1 was replaced</source>
        <translation>il file temporaneo %1 è stato sostituito</translation>
    </message>
    <message>
        <source>cannot rename into %1</source>
        <translation>impossibile rinominare in %1</translation>
    </message>
    <message>
        <source>the transfer took longer than %1 s</source>
        <translation>il trasferimento ha richiesto più di %1 s</translation>
    </message>
    <message>
        <source>the server sends too slowly (%1 bytes in %2 s, at least %3 needed)</source>
        <translation>il server invia troppo lentamente (%1 byte in %2 s, ne servono almeno %3)</translation>
    </message>
</context>
<context>
    <name>CreatePack</name>
    <message>
        <source>Create New Pack</source>
        <translation>Crea un nuovo pacchetto</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Sfoglia</translation>
    </message>
    <message>
        <source>Description of New Pack</source>
        <translation>Descrizione del nuovo pacchetto</translation>
    </message>
    <message>
        <source>Filename of New Pack</source>
        <translation>Nome file del nuovo pacchetto</translation>
    </message>
    <message>
        <source>Folder with .png images</source>
        <translation>Cartella con immagini .png</translation>
    </message>
    <message>
        <source>Select directory with .png images</source>
        <translation>Scegli la cartella con immagini .png</translation>
    </message>
    <message>
        <source>This file name is busy (reserved or exists)</source>
        <translation>Questo nome file è occupato (riservato o esistente)</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>No *.png files found at </source>
        <translation>Nessun file *.png trovato in </translation>
    </message>
    <message>
        <source>Processing *.png files ...</source>
        <translation>Elaborazione dei file *.png ...</translation>
    </message>
</context>
<context>
    <name>PresetsViewUI</name>
    <message>
        <source>Remove from Favorites</source>
        <translation>Rimuovi dai preferiti</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Aggiungi ai preferiti</translation>
    </message>
</context>
<context>
    <name>f26_LikedTab</name>
    <message>
        <source>Apply current frame</source>
        <translation>Applica la cornice attuale</translation>
    </message>
</context>
<context>
    <name>FileFormat</name>
    <message>
        <source>%1 (folder %2, where %3 is saved through a new file)</source>
        <translation>%1 (cartella %2, dove %3 viene salvato tramite un nuovo file)</translation>
    </message>
    <message>
        <source>Write error!</source>
        <translation>Errore di scrittura!</translation>
    </message>
    <message>
        <source>Read error!</source>
        <translation>Errore di lettura!</translation>
    </message>
    <message>
        <source>Bad File Format</source>
        <translation>Formato di file non valido</translation>
    </message>
    <message>
        <source>Can not open file</source>
        <translation>Impossibile aprire il file</translation>
    </message>
    <message>
        <source>File is sequential!</source>
        <translation>Il file è sequenziale!</translation>
    </message>
    <message>
        <source>Canceled by user</source>
        <translation>Annullato dall'utente</translation>
    </message>
    <message>
        <source>Unknown exception</source>
        <translation>Eccezione sconosciuta</translation>
    </message>
    <message>
        <source>Not enough memory!</source>
        <translation>Memoria insufficiente!</translation>
    </message>
    <message>
        <source>The image's colours can not be converted for this format</source>
        <translation>I colori dell'immagine non possono essere convertiti per questo formato</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Seek error!</source>
        <translation>Errore di posizionamento!</translation>
    </message>
    <message>
        <source>Bad TIFF tag!</source>
        <translation>Tag TIFF non valido!</translation>
    </message>
    <message>
        <source>The metadata value %1 holds more than 65535 values</source>
        <translation>Il metadato %1 contiene più di 65535 valori</translation>
    </message>
    <message>
        <source>Damaged file: the document names no readable picture</source>
        <translation>File danneggiato: il documento non indica alcuna immagine leggibile</translation>
    </message>
    <message>
        <source>Damaged file: the picture &quot;%1&quot; can not be read</source>
        <translation>File danneggiato: impossibile leggere l'immagine «%1»</translation>
    </message>
    <message>
        <source>Damaged file: the picture can not be read</source>
        <translation>File danneggiato: impossibile leggere l'immagine</translation>
    </message>
    <message>
        <source>[PDF] documents are written here, not read</source>
        <translation>[PDF] i documenti qui vengono scritti, non letti</translation>
    </message>
    <message>
        <source>image too large: %1 x %2</source>
        <translation>immagine troppo grande: %1 x %2</translation>
    </message>
    <message>
        <source>Image data ends early!</source>
        <translation>I dati dell'immagine finiscono prima del previsto!</translation>
    </message>
    <message>
        <source>Damaged file!</source>
        <translation>File danneggiato!</translation>
    </message>
    <message>
        <source>Unsupported color space!</source>
        <translation>Spazio colore non supportato!</translation>
    </message>
    <message>
        <source>Unsupported bit depth!</source>
        <translation>Profondità di bit non supportata!</translation>
    </message>
    <message>
        <source>Can not create PsdFileStruct!</source>
        <translation>Impossibile creare PsdFileStruct!</translation>
    </message>
    <message>
        <source>invalid size %1 x %2</source>
        <translation>dimensione non valida %1 x %2</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a Bayer pattern</source>
        <translation>[RAW demosaicizzazione] il filtro colore non è un motivo Bayer</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a diagonal lattice</source>
        <translation>[RAW demosaicizzazione] il filtro colore non è un reticolo diagonale</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a green, cyan, magenta and yellow cell</source>
        <translation>[RAW demosaicizzazione] il filtro colore non è una cella verde, ciano, magenta e giallo</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter pattern is incomplete</source>
        <translation>[RAW demosaicizzazione] il motivo del filtro colore è incompleto</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter holds an unknown colour</source>
        <translation>[RAW demosaicizzazione] il filtro colore contiene un colore sconosciuto</translation>
    </message>
    <message>
        <source>a picture of %1 x %2 pixels needs %3 MiB of memory, more than the limit of %4 MiB</source>
        <translation>un'immagine di %1 x %2 pixel richiede %3 MiB di memoria, oltre il limite di %4 MiB</translation>
    </message>
    <message>
        <source>Layer 1</source>
        <translation>Livello 1</translation>
    </message>
    <message>
        <source>The element &quot;%1&quot; refers to itself</source>
        <translation>L'elemento «%1» fa riferimento a se stesso</translation>
    </message>
    <message>
        <source>Unsupported encoding: %1</source>
        <translation>Codifica non supportata: %1</translation>
    </message>
    <message>
        <source>Unsupported compression: %1</source>
        <translation>Compressione non supportata: %1</translation>
    </message>
    <message>
        <source>Unsupported JPEG compression (only baseline and extended sequential Huffman coding is read)!</source>
        <translation>Compressione JPEG non supportata (si legge solo la codifica Huffman baseline e sequenziale estesa)!</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>[IPTC] dataset %1 has an extended length field of %2 bytes</source>
        <translation>[IPTC] il dataset %1 ha un campo di lunghezza estesa di %2 byte</translation>
    </message>
    <message>
        <source>[IPTC] dataset %1 is cut short inside its extended length field</source>
        <translation>[IPTC] il dataset %1 si interrompe nel suo campo di lunghezza estesa</translation>
    </message>
    <message>
        <source>[IPTC] more than %1 datasets</source>
        <translation>[IPTC] più di %1 dataset</translation>
    </message>
    <message>
        <source>[IPTC] version dataset %1 holds %2 bytes, two are needed</source>
        <translation>[IPTC] il dataset di versione %1 contiene %2 byte, ne servono due</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The data is empty, not a picture (%1)</source>
        <translation>I dati sono vuoti, non sono un'immagine (%1)</translation>
    </message>
    <message>
        <source>The data is not a picture of a type the program reads (%1)</source>
        <translation>I dati non sono un'immagine di un tipo che il programma legge (%1)</translation>
    </message>
    <message>
        <source>%1 is an empty file, not a picture (%2)</source>
        <translation>%1 è un file vuoto, non un'immagine (%2)</translation>
    </message>
    <message>
        <source>%1 is not a picture of a type the program reads (%2)</source>
        <translation>%1 non è un'immagine di un tipo che il programma legge (%2)</translation>
    </message>
    <message>
        <source>%1 is not a picture: it is %2</source>
        <translation>%1 non è un'immagine: è %2</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rosso</translation>
    </message>
    <message>
        <source>green</source>
        <translation>verde</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>blu</translation>
    </message>
    <message>
        <source>exponent</source>
        <translation>esponente</translation>
    </message>
    <message>
        <source>Adjustment layers saved as empty layers, without their settings: %1</source>
        <translation>Livelli di regolazione salvati come livelli vuoti, senza le loro impostazioni: %1</translation>
    </message>
    <message>
        <source>Layers saved as pixels only: %1</source>
        <translation>Livelli salvati solo come pixel: %1</translation>
    </message>
    <message>
        <source>Layer effects the file holds once per layer, saved without the later ones of their kind: %1</source>
        <translation>Effetti di livello che il file contiene una sola volta per livello, salvati senza i successivi dello stesso tipo: %1</translation>
    </message>
    <message>
        <source> the ZIP data does not inflate (%1)</source>
        <translation> i dati ZIP non si decomprimono (%1)</translation>
    </message>
    <message>
        <source>the descriptors nest deeper than %1 levels</source>
        <translation>i descrittori sono annidati oltre %1 livelli</translation>
    </message>
    <message>
        <source>the descriptor item '%1' has the unknown type '%2'</source>
        <translation>l'elemento del descrittore «%1» ha il tipo sconosciuto «%2»</translation>
    </message>
    <message>
        <source>the reference '%1' has the unknown form '%2'</source>
        <translation>il riferimento «%1» ha la forma sconosciuta «%2»</translation>
    </message>
    <message>
        <source>the file ends inside it</source>
        <translation>il file termina al suo interno</translation>
    </message>
    <message>
        <source>a block of %1 bytes</source>
        <translation>un blocco di %1 byte</translation>
    </message>
    <message>
        <source>%1 at offset %2 runs past the end of the file (%3 bytes)</source>
        <translation>%1 all'offset %2 va oltre la fine del file (%3 byte)</translation>
    </message>
    <message>
        <source>its data runs %1 bytes past its length</source>
        <translation>i suoi dati superano la sua lunghezza di %1 byte</translation>
    </message>
    <message>
        <source>the colour mode data</source>
        <translation>i dati del metodo colore</translation>
    </message>
    <message>
        <source>the palette holds %1 of its 768 bytes</source>
        <translation>la tavolozza contiene %1 dei suoi 768 byte</translation>
    </message>
    <message>
        <source>the composite of %1 x %2 pixels at offset %3 needs more bytes than the file holds after it (%4)</source>
        <translation>l'immagine composita di %1 x %2 pixel all'offset %3 richiede più byte di quanti il file ne contenga dopo (%4)</translation>
    </message>
    <message>
        <source>the row length table</source>
        <translation>la tabella delle lunghezze delle righe</translation>
    </message>
    <message>
        <source>the file ends inside its name of %1 bytes</source>
        <translation>il file termina dentro il suo nome di %1 byte</translation>
    </message>
    <message>
        <source>the image resources</source>
        <translation>le risorse dell'immagine</translation>
    </message>
    <message>
        <source>its length %1 runs %2 bytes past the image resources</source>
        <translation>la sua lunghezza %1 supera le risorse dell'immagine di %2 byte</translation>
    </message>
    <message>
        <source>it holds %1 of its %2 bytes</source>
        <translation>contiene %1 dei suoi %2 byte</translation>
    </message>
    <message>
        <source>the descriptor runs %1 bytes past the block</source>
        <translation>il descrittore supera il blocco di %1 byte</translation>
    </message>
    <message>
        <source>its channel count %1 runs past the layer info</source>
        <translation>il suo numero di canali %1 supera le informazioni dei livelli</translation>
    </message>
    <message>
        <source>its layer mask data length %1 runs past its extra data</source>
        <translation>la lunghezza %1 dei suoi dati di maschera di livello supera i suoi dati aggiuntivi</translation>
    </message>
    <message>
        <source>its blending ranges length %1 runs past its extra data</source>
        <translation>la lunghezza %1 dei suoi intervalli di fusione supera i suoi dati aggiuntivi</translation>
    </message>
    <message>
        <source>its name of %1 bytes runs past its extra data</source>
        <translation>il suo nome di %1 byte supera i suoi dati aggiuntivi</translation>
    </message>
    <message>
        <source>%1 layer records need at least %2 bytes, the layer info holds %3</source>
        <translation>%1 record di livello richiedono almeno %2 byte, le informazioni dei livelli ne contengono %3</translation>
    </message>
    <message>
        <source>its extra data length %1 runs %2 bytes past the layer info</source>
        <translation>la lunghezza %1 dei suoi dati aggiuntivi supera le informazioni dei livelli di %2 byte</translation>
    </message>
    <message>
        <source>its data of %1 bytes at offset %2 runs %3 bytes past the layer info</source>
        <translation>i suoi dati di %1 byte all'offset %2 superano le informazioni dei livelli di %3 byte</translation>
    </message>
    <message>
        <source>the layer and mask section</source>
        <translation>la sezione di livelli e maschere</translation>
    </message>
    <message>
        <source>the layer info length %1 runs %2 bytes past the section</source>
        <translation>la lunghezza %1 delle informazioni dei livelli supera la sezione di %2 byte</translation>
    </message>
    <message>
        <source>the global layer mask length %1 runs past the section</source>
        <translation>la lunghezza %1 della maschera di livello globale supera la sezione</translation>
    </message>
    <message>
        <source>its length %1 runs past the layer and mask section</source>
        <translation>la sua lunghezza %1 supera la sezione di livelli e maschere</translation>
    </message>
    <message>
        <source>the folder record %1 '%2' closes no group: no divider record opened one below it</source>
        <translation>il record di cartella %1 «%2» non chiude alcun gruppo: nessun record separatore ne ha aperto uno sotto</translation>
    </message>
    <message>
        <source>the path records</source>
        <translation>i record dei tracciati</translation>
    </message>
    <message>
        <source>the path records hold %1 of their %2 bytes</source>
        <translation>i record dei tracciati contengono %1 dei loro %2 byte</translation>
    </message>
    <message>
        <source>the file ends inside the path records</source>
        <translation>il file termina dentro i record dei tracciati</translation>
    </message>
    <message>
        <source>Outer Glow</source>
        <translation>Bagliore esterno</translation>
    </message>
    <message>
        <source>Inner Glow</source>
        <translation>Bagliore interno</translation>
    </message>
    <message>
        <source>Satin</source>
        <translation>Satinatura</translation>
    </message>
    <message>
        <source>Bevel</source>
        <translation>Smusso</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>Rilievo</translation>
    </message>
    <message>
        <source>Scarf</source>
        <translation>Sciarpa</translation>
    </message>
    <message>
        <source>a frame of %1 x %2 pixels, a side longer than the limit of %3 pixels</source>
        <translation>un fotogramma di %1 x %2 pixel, un lato più lungo del limite di %3 pixel</translation>
    </message>
    <message>
        <source>a frame of %1 x %2 pixels, more than the limit of %3 pixels</source>
        <translation>un fotogramma di %1 x %2 pixel, più del limite di %3 pixel</translation>
    </message>
    <message>
        <source>its data is damaged</source>
        <translation>i suoi dati sono danneggiati</translation>
    </message>
    <message>
        <source>The image has no size: its width or height is 0</source>
        <translation>L'immagine non ha dimensioni: la sua larghezza o altezza è 0</translation>
    </message>
    <message>
        <source>the outermost element is not displayed</source>
        <translation>l'elemento più esterno non è visualizzato</translation>
    </message>
    <message>
        <source>its width, height and view box give the picture no scale</source>
        <translation>larghezza, altezza e riquadro di visualizzazione non danno scala all'immagine</translation>
    </message>
    <message>
        <source>the picture's address cannot be read</source>
        <translation>l'indirizzo dell'immagine non può essere letto</translation>
    </message>
    <message>
        <source>Elements are nested too deeply</source>
        <translation>Gli elementi sono annidati troppo in profondità</translation>
    </message>
    <message>
        <source>The file makes too many elements</source>
        <translation>Il file crea troppi elementi</translation>
    </message>
    <message>
        <source>The file makes too many layers</source>
        <translation>Il file crea troppi livelli</translation>
    </message>
    <message>
        <source>The file's elements need more memory than the limit of %1 MiB for a file of %2 KiB</source>
        <translation>Gli elementi del file richiedono più memoria del limite di %1 MiB per un file di %2 KiB</translation>
    </message>
    <message>
        <source>The file holds more elements than its size allows (%1 for a file of %2 KiB)</source>
        <translation>Il file contiene più elementi di quanti la sua dimensione ne consenta (%1 per un file di %2 KiB)</translation>
    </message>
    <message>
        <source>[line %1]</source>
        <translation>[riga %1]</translation>
    </message>
    <message>
        <source>[line %1, &lt;%2&gt;]</source>
        <translation>[riga %1, &lt;%2&gt;]</translation>
    </message>
    <message>
        <source>The picture of %1 x %2 pixels needs more than the %3 MB of embedded data that SVG readers take; save the SVG as a file to write the picture beside it</source>
        <translation>L'immagine di %1 x %2 pixel richiede più dei %3 MB di dati incorporati che i lettori SVG accettano; salva l'SVG come file per scrivere l'immagine accanto</translation>
    </message>
    <message>
        <source>Cannot create the picture file %1: %2</source>
        <translation>Impossibile creare il file immagine %1: %2</translation>
    </message>
    <message>
        <source>No free name for a picture file beside %1 in %2</source>
        <translation>Nessun nome libero per un file immagine accanto a %1 in %2</translation>
    </message>
    <message>
        <source>Not kept by the SVG file: %1</source>
        <translation>Non conservato dal file SVG: %1</translation>
    </message>
    <message>
        <source>Pictures too large to embed in the SVG file are written beside it as PNG files, which must stay in its folder: %1</source>
        <translation>Le immagini troppo grandi per essere incorporate nel file SVG vengono scritte accanto come file PNG, che devono restare nella sua cartella: %1</translation>
    </message>
    <message>
        <source>the path data does not start with a move</source>
        <translation>i dati del tracciato non iniziano con uno spostamento</translation>
    </message>
    <message>
        <source>The text has more than %1 characters</source>
        <translation>Il testo ha più di %1 caratteri</translation>
    </message>
    <message>
        <source>the file ends inside %1</source>
        <translation>il file termina dentro %1</translation>
    </message>
    <message>
        <source>a value is no text</source>
        <translation>un valore non è testo</translation>
    </message>
    <message>
        <source>a processing instruction</source>
        <translation>un'istruzione di elaborazione</translation>
    </message>
    <message>
        <source>the XML declaration</source>
        <translation>la dichiarazione XML</translation>
    </message>
    <message>
        <source>a CDATA section</source>
        <translation>una sezione CDATA</translation>
    </message>
    <message>
        <source>a comment</source>
        <translation>un commento</translation>
    </message>
    <message>
        <source>the document type declaration</source>
        <translation>la dichiarazione del tipo di documento</translation>
    </message>
    <message>
        <source>a start tag</source>
        <translation>un tag di apertura</translation>
    </message>
    <message>
        <source>The gradient has more than %1 stops</source>
        <translation>Il gradiente ha più di %1 interruzioni</translation>
    </message>
    <message>
        <source>the element, before its end tag</source>
        <translation>l'elemento, prima del suo tag di chiusura</translation>
    </message>
    <message>
        <source>a picture of %1 x %2 pixels is larger than %3 x %4 or %5 megapixels, the limit of a picture carried in other data</source>
        <translation>un'immagine di %1 x %2 pixel supera %3 x %4 o %5 megapixel, il limite di un'immagine contenuta in altri dati</translation>
    </message>
    <message>
        <source>[Pixel data] palette index %1 beyond the %2 palette entries</source>
        <translation>[Dati dei pixel] indice di tavolozza %1 oltre le %2 voci della tavolozza</translation>
    </message>
    <message>
        <source>the file ends inside its 14 bytes</source>
        <translation>il file termina dentro i suoi 14 byte</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>il file è vuoto</translation>
    </message>
    <message>
        <source>the file ends inside the header size field</source>
        <translation>il file termina dentro il campo della dimensione dell'intestazione</translation>
    </message>
    <message>
        <source>the file ends before it</source>
        <translation>il file termina prima</translation>
    </message>
    <message>
        <source>unsupported header size %1</source>
        <translation>dimensione dell'intestazione %1 non supportata</translation>
    </message>
    <message>
        <source>the file ends inside the header of %1 bytes</source>
        <translation>il file termina dentro l'intestazione di %1 byte</translation>
    </message>
    <message>
        <source>invalid width %1</source>
        <translation>larghezza %1 non valida</translation>
    </message>
    <message>
        <source>invalid height %1</source>
        <translation>altezza %1 non valida</translation>
    </message>
    <message>
        <source>image of %1 x %2 pixels is too large</source>
        <translation>un'immagine di %1 x %2 pixel è troppo grande</translation>
    </message>
    <message>
        <source>the file ends inside the %1 masks</source>
        <translation>il file termina dentro le %1 maschere</translation>
    </message>
    <message>
        <source>the file ends before them</source>
        <translation>il file termina prima</translation>
    </message>
    <message>
        <source>%1 palette entries</source>
        <translation>%1 voci di tavolozza</translation>
    </message>
    <message>
        <source>it would start at %1, past the end of the file</source>
        <translation>inizierebbero a %1, oltre la fine del file</translation>
    </message>
    <message>
        <source>the file ends after %1 of its %2 entries</source>
        <translation>il file termina dopo %1 delle sue %2 voci</translation>
    </message>
    <message>
        <source>unsupported compression %1</source>
        <translation>compressione %1 non supportata</translation>
    </message>
    <message>
        <source>bit fields need 16 or 32 bits per pixel, not %1</source>
        <translation>i campi di bit richiedono 16 o 32 bit per pixel, non %1</translation>
    </message>
    <message>
        <source>RLE8 needs 8 bits per pixel, not %1</source>
        <translation>RLE8 richiede 8 bit per pixel, non %1</translation>
    </message>
    <message>
        <source>RLE4 needs 4 bits per pixel, not %1</source>
        <translation>RLE4 richiede 4 bit per pixel, non %1</translation>
    </message>
    <message>
        <source>a compressed bitmap cannot be stored top-down</source>
        <translation>una bitmap compressa non può essere memorizzata dall'alto in basso</translation>
    </message>
    <message>
        <source>missing palette</source>
        <translation>tavolozza mancante</translation>
    </message>
    <message>
        <source>rows of %1 pixels are too long</source>
        <translation>le righe di %1 pixel sono troppo lunghe</translation>
    </message>
    <message>
        <source>pixel data offset %1 beyond the end of the file</source>
        <translation>offset dei dati dei pixel %1 oltre la fine del file</translation>
    </message>
    <message>
        <source>the file ends inside stored row %1 of %2</source>
        <translation>il file termina dentro la riga memorizzata %1 di %2</translation>
    </message>
    <message>
        <source>stored row %1 of %2 is cut short: %3 of its %4 bytes</source>
        <translation>la riga memorizzata %1 di %2 è troncata: %3 dei suoi %4 byte</translation>
    </message>
    <message>
        <source>[HDR resolution] the resolution line is not recognised</source>
        <translation>[Risoluzione HDR] la riga della risoluzione non è riconosciuta</translation>
    </message>
    <message>
        <source>Unsupported image size!</source>
        <translation>Dimensione dell'immagine non supportata!</translation>
    </message>
    <message>
        <source>scan line %1 of %2</source>
        <translation>linea di scansione %1 di %2</translation>
    </message>
    <message>
        <source>the file ends inside %1; the data is neither flat nor in the 2, 2 run-length layout</source>
        <translation>il file termina dentro %1; i dati non sono né piatti né nel formato a lunghezza di sequenza 2, 2</translation>
    </message>
    <message>
        <source>FileFormat</source>
        <translation>FileFormat</translation>
    </message>
    <message>
        <source>%1: a packet of length 0 in the %2 component at pixel %3</source>
        <translation>%1: un pacchetto di lunghezza 0 nella componente %2 al pixel %3</translation>
    </message>
    <message>
        <source>%1: a run of %2 at pixel %3 of the %4 component passes the line's %5 pixels</source>
        <translation>%1: una sequenza di %2 al pixel %3 della componente %4 supera i %5 pixel della riga</translation>
    </message>
    <message>
        <source>%1: %2 literal bytes at pixel %3 of the %4 component pass the line's %5 pixels</source>
        <translation>%1: %2 byte letterali al pixel %3 della componente %4 superano i %5 pixel della riga</translation>
    </message>
    <message>
        <source>the file ends inside %1 (%2 component)</source>
        <translation>il file termina dentro %1 (componente %2)</translation>
    </message>
    <message>
        <source>a header line is longer than %1 bytes</source>
        <translation>una riga dell'intestazione supera %1 byte</translation>
    </message>
    <message>
        <source>the header is longer than %1 bytes</source>
        <translation>l'intestazione supera %1 byte</translation>
    </message>
    <message>
        <source>the file ends inside the magic line</source>
        <translation>il file termina dentro la riga di identificazione</translation>
    </message>
    <message>
        <source>the file ends before the blank line that ends the header</source>
        <translation>il file termina prima della riga vuota che chiude l'intestazione</translation>
    </message>
    <message>
        <source>the file ends inside the resolution line</source>
        <translation>il file termina dentro la riga della risoluzione</translation>
    </message>
    <message>
        <source>empty picture of %1 x %2 pixels</source>
        <translation>immagine vuota di %1 x %2 pixel</translation>
    </message>
    <message>
        <source>picture of %1 x %2 pixels is too large</source>
        <translation>un'immagine di %1 x %2 pixel è troppo grande</translation>
    </message>
    <message>
        <source>the file holds %1 bytes of pixel data, %2 x %3 pixels need at least %4</source>
        <translation>il file contiene %1 byte di dati dei pixel, %2 x %3 pixel ne richiedono almeno %4</translation>
    </message>
    <message>
        <source>[Frame header] image of %1 x %2 pixels needs more memory than %3 bytes of data can describe</source>
        <translation>[Intestazione del fotogramma] un'immagine di %1 x %2 pixel richiede più memoria di quanta %3 byte di dati possano descrivere</translation>
    </message>
    <message>
        <source>Can not create JpegFileStruct!</source>
        <translation>Impossibile creare JpegFileStruct!</translation>
    </message>
    <message>
        <source>Out of memory!</source>
        <translation>Memoria insufficiente!</translation>
    </message>
    <message>
        <source>[Frame header] image of %1 x %2 pixels exceeds the reader's limit</source>
        <translation>[Intestazione del fotogramma] un'immagine di %1 x %2 pixel supera il limite del lettore</translation>
    </message>
    <message>
        <source>The colour profile is too large for a JPEG file!</source>
        <translation>Il profilo colore è troppo grande per un file JPEG!</translation>
    </message>
    <message>
        <source>the file holds no document block</source>
        <translation>il file non contiene alcun blocco di documento</translation>
    </message>
    <message>
        <source>The layer &quot;%1&quot; cannot be stored in this format yet.</source>
        <translation>Il livello «%1» non può ancora essere memorizzato in questo formato.</translation>
    </message>
    <message>
        <source>the file holds no composite image</source>
        <translation>il file non contiene alcuna immagine composita</translation>
    </message>
    <message>
        <source>Read beyond of file!</source>
        <translation>Lettura oltre la fine del file!</translation>
    </message>
    <message>
        <source>Invalid block size!</source>
        <translation>Dimensione del blocco non valida!</translation>
    </message>
    <message>
        <source>CRC error!</source>
        <translation>Errore CRC!</translation>
    </message>
    <message>
        <source>The PDF file would be larger than 2 GiB</source>
        <translation>Il file PDF supererebbe 2 GiB</translation>
    </message>
    <message>
        <source>PDF dictionaries nested too deeply</source>
        <translation>Dizionari PDF annidati troppo in profondità</translation>
    </message>
    <message>
        <source>Chunk at %1</source>
        <translation>Blocco a %1</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>the file ends inside its 8 bytes</source>
        <translation>il file termina dentro i suoi 8 byte</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's length and type</source>
        <translation>il file termina dentro la lunghezza e il tipo del blocco</translation>
    </message>
    <message>
        <source>the %1 chunk of %2 bytes runs past the end of the file before any IHDR chunk</source>
        <translation>il blocco %1 di %2 byte supera la fine del file prima di qualsiasi blocco IHDR</translation>
    </message>
    <message>
        <source>the chunk at %1 lies past the end of the file</source>
        <translation>il blocco a %1 si trova oltre la fine del file</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's %1 bytes of data</source>
        <translation>il file termina dentro i %1 byte di dati del blocco</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's CRC</source>
        <translation>il file termina dentro il CRC del blocco</translation>
    </message>
    <message>
        <source>the file has no IHDR chunk</source>
        <translation>il file non ha un blocco IHDR</translation>
    </message>
    <message>
        <source>the chunk holds %1 bytes, not 13</source>
        <translation>il blocco contiene %1 byte, non 13</translation>
    </message>
    <message>
        <source>the stored CRC does not match the chunk</source>
        <translation>il CRC memorizzato non corrisponde al blocco</translation>
    </message>
    <message>
        <source>the file ends inside the %1 palette entries</source>
        <translation>il file termina dentro le %1 voci della tavolozza</translation>
    </message>
    <message>
        <source>IDAT %1 of %2</source>
        <translation>IDAT %1 di %2</translation>
    </message>
    <message>
        <source>the profile name has no end or no compression method follows it</source>
        <translation>il nome del profilo non ha fine o non è seguito da alcun metodo di compressione</translation>
    </message>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>more than %1 directories</source>
        <translation>più di %1 directory</translation>
    </message>
    <message>
        <source>directories nested deeper than %1 levels</source>
        <translation>directory annidate oltre %1 livelli</translation>
    </message>
    <message>
        <source>the directory at %1 lies outside the file of %2 bytes</source>
        <translation>la directory a %1 si trova fuori dal file di %2 byte</translation>
    </message>
    <message>
        <source>the directory at %1 is reached twice</source>
        <translation>la directory a %1 viene raggiunta due volte</translation>
    </message>
    <message>
        <source>%1 entries, more than %2</source>
        <translation>%1 voci, più di %2</translation>
    </message>
    <message>
        <source>%1 entries run past the end of the file</source>
        <translation>%1 voci superano la fine del file</translation>
    </message>
    <message>
        <source>entry %1 (tag %2) holds %3 bytes at %4, past the end of the file</source>
        <translation>la voce %1 (tag %2) contiene %3 byte a %4, oltre la fine del file</translation>
    </message>
    <message>
        <source>the colour filter repeat pattern is not two short values</source>
        <translation>il motivo di ripetizione del filtro colore non è formato da due valori brevi</translation>
    </message>
    <message>
        <source>a colour filter pattern of %1 values without its repeat pattern</source>
        <translation>un motivo di filtro colore di %1 valori senza il suo motivo di ripetizione</translation>
    </message>
    <message>
        <source>the colour filter pattern holds %1 values for a %2 x %3 repeat pattern</source>
        <translation>il motivo di filtro colore contiene %1 valori per un motivo di ripetizione di %2 x %3</translation>
    </message>
    <message>
        <source>a %1 x %2 colour filter repeat pattern</source>
        <translation>un motivo di ripetizione del filtro colore di %1 x %2</translation>
    </message>
    <message>
        <source>Missing 'svg' section!</source>
        <translation>Sezione «svg» mancante!</translation>
    </message>
    <message>
        <source>an element</source>
        <translation>un elemento</translation>
    </message>
    <message>
        <source>[Colour map] pixel value %1 outside the colour map (entries %2 to %3)</source>
        <translation>[Mappa dei colori] valore di pixel %1 fuori dalla mappa dei colori (voci da %2 a %3)</translation>
    </message>
    <message>
        <source>file shorter than a header</source>
        <translation>file più corto di un'intestazione</translation>
    </message>
    <message>
        <source>colour-map type %1</source>
        <translation>tipo di mappa dei colori %1</translation>
    </message>
    <message>
        <source>image type %1</source>
        <translation>tipo di immagine %1</translation>
    </message>
    <message>
        <source>colour-map entries of %1 bits</source>
        <translation>voci della mappa dei colori di %1 bit</translation>
    </message>
    <message>
        <source>colour-mapped image without a colour map</source>
        <translation>immagine indicizzata senza mappa dei colori</translation>
    </message>
    <message>
        <source>colour-map indices of %1 bits</source>
        <translation>indici della mappa dei colori di %1 bit</translation>
    </message>
    <message>
        <source>true-colour pixels of %1 bits</source>
        <translation>pixel a colori reali di %1 bit</translation>
    </message>
    <message>
        <source>grey pixels of %1 bits</source>
        <translation>pixel grigi di %1 bit</translation>
    </message>
    <message>
        <source>empty image of %1 x %2 pixels</source>
        <translation>immagine vuota di %1 x %2 pixel</translation>
    </message>
    <message>
        <source>image ID and colour map reach past the end of the file</source>
        <translation>l'ID dell'immagine e la mappa dei colori superano la fine del file</translation>
    </message>
    <message>
        <source>the file ends after %1 of its %2 bytes</source>
        <translation>il file termina dopo %1 dei suoi %2 byte</translation>
    </message>
    <message>
        <source>the file ends inside the image ID of %1 bytes</source>
        <translation>il file termina dentro l'ID dell'immagine di %1 byte</translation>
    </message>
    <message>
        <source>the file ends inside the colour map of %1 bytes</source>
        <translation>il file termina dentro la mappa dei colori di %1 byte</translation>
    </message>
    <message>
        <source>the file ends inside the run-length packets of stored row %1 of %2</source>
        <translation>il file termina dentro i pacchetti a lunghezza di sequenza della riga memorizzata %1 di %2</translation>
    </message>
    <message>
        <source>Can not create TiffFileStruct!</source>
        <translation>Impossibile creare TiffFileStruct!</translation>
    </message>
    <message>
        <source>BigTIFF files are not supported!</source>
        <translation>I file BigTIFF non sono supportati!</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Intestazione</translation>
    </message>
    <message>
        <source>the file ends inside the header</source>
        <translation>il file termina dentro l'intestazione</translation>
    </message>
    <message>
        <source>the first directory's offset %1 points into the header</source>
        <translation>l'offset %1 della prima directory punta dentro l'intestazione</translation>
    </message>
    <message>
        <source>the first directory's offset %1 lies past the end of the file (%2 bytes)</source>
        <translation>l'offset %1 della prima directory si trova oltre la fine del file (%2 byte)</translation>
    </message>
    <message>
        <source>the directory at %1 has no entries</source>
        <translation>la directory a %1 non ha voci</translation>
    </message>
    <message>
        <source>the directory at %1 with %2 entries runs past the end of the file</source>
        <translation>la directory a %1 con %2 voci supera la fine del file</translation>
    </message>
    <message>
        <source>the directory at %1 cannot be read</source>
        <translation>la directory a %1 non può essere letta</translation>
    </message>
    <message>
        <source>the directory is empty</source>
        <translation>la directory è vuota</translation>
    </message>
    <message>
        <source>Image width is zero!</source>
        <translation>La larghezza dell'immagine è zero!</translation>
    </message>
    <message>
        <source>Image height is zero!</source>
        <translation>L'altezza dell'immagine è zero!</translation>
    </message>
    <message>
        <source>Invalid bit depth!</source>
        <translation>Profondità di bit non valida!</translation>
    </message>
    <message>
        <source>the directory has no StripOffsets or TileOffsets</source>
        <translation>la directory non ha né StripOffsets né TileOffsets</translation>
    </message>
    <message>
        <source>unusable YCbCrSubSampling</source>
        <translation>YCbCrSubSampling inutilizzabile</translation>
    </message>
    <message>
        <source>YCbCr samples of %1 bits</source>
        <translation>campioni YCbCr di %1 bit</translation>
    </message>
    <message>
        <source>unsupported PhotometricInterpretation %1</source>
        <translation>PhotometricInterpretation %1 non supportata</translation>
    </message>
    <message>
        <source>2 samples a pixel and no PhotometricInterpretation or ExtraSamples</source>
        <translation>2 campioni per pixel e né PhotometricInterpretation né ExtraSamples</translation>
    </message>
    <message>
        <source>%1 samples a pixel and no PhotometricInterpretation</source>
        <translation>%1 campioni per pixel e nessuna PhotometricInterpretation</translation>
    </message>
    <message>
        <source>tile %1</source>
        <translation>tessera %1</translation>
    </message>
    <message>
        <source>strip %1</source>
        <translation>striscia %1</translation>
    </message>
    <message>
        <source>%1: its compressed data does not decode</source>
        <translation>%1: i suoi dati compressi non si decodificano</translation>
    </message>
    <message>
        <source>%1 ends inside its compressed data</source>
        <translation>%1 termina dentro i suoi dati compressi</translation>
    </message>
    <message>
        <source>%1 starts past the file</source>
        <translation>%1 inizia oltre il file</translation>
    </message>
    <message>
        <source>%1 ends before its rows</source>
        <translation>%1 termina prima delle sue righe</translation>
    </message>
    <message>
        <source>image size %1 x %2 exceeds the reader limits</source>
        <translation>la dimensione dell'immagine %1 x %2 supera i limiti del lettore</translation>
    </message>
    <message>
        <source>palette images of %1-bit%2 samples are not supported</source>
        <translation>le immagini a tavolozza con campioni a %1 bit%2 non sono supportate</translation>
    </message>
    <message>
        <source> floating-point</source>
        <translation> in virgola mobile</translation>
    </message>
    <message>
        <source>palette image without a colour map</source>
        <translation>immagine a tavolozza senza mappa dei colori</translation>
    </message>
    <message>
        <source>%1 colour map entries</source>
        <translation>%1 voci della mappa dei colori</translation>
    </message>
    <message>
        <source>%1 samples per pixel are too few for the colour model</source>
        <translation>%1 campioni per pixel sono troppo pochi per il modello di colore</translation>
    </message>
    <message>
        <source>%1 samples per pixel</source>
        <translation>%1 campioni per pixel</translation>
    </message>
    <message>
        <source>invalid tile size %1 x %2</source>
        <translation>dimensione della tessera %1 x %2 non valida</translation>
    </message>
    <message>
        <source>a stored row of %1 pixels is too long</source>
        <translation>una riga memorizzata di %1 pixel è troppo lunga</translation>
    </message>
    <message>
        <source>tiles of %1 x %2 are too large</source>
        <translation>tessere di %1 x %2 sono troppo grandi</translation>
    </message>
    <message>
        <source>%1 offsets for %2 %3</source>
        <translation>%1 offset per %2 %3</translation>
    </message>
    <message>
        <source>tiles</source>
        <translation>tessere</translation>
    </message>
    <message>
        <source>strips</source>
        <translation>strisce</translation>
    </message>
    <message>
        <source>%1 runs past the file</source>
        <translation>%1 supera il file</translation>
    </message>
    <message>
        <source>the file would exceed 4 GiB, the largest size TIFF offsets can address</source>
        <translation>il file supererebbe 4 GiB, la dimensione massima che gli offset TIFF possono indirizzare</translation>
    </message>
    <message>
        <source>Image types</source>
        <translation>Tipi di immagine</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
    <message>
        <source>Select file to open</source>
        <translation>Seleziona il file da aprire</translation>
    </message>
    <message>
        <source>Select one or more files to open</source>
        <translation>Seleziona uno o più file da aprire</translation>
    </message>
    <message>
        <source>The layers of the source are kept; the result is added on top of them as a new layer.</source>
        <translation>I livelli dell'origine vengono conservati; il risultato viene aggiunto sopra come nuovo livello.</translation>
    </message>
    <message>
        <source>The layers of the source are merged: the result is saved as one flat picture.</source>
        <translation>I livelli dell'origine vengono uniti: il risultato viene salvato come un'unica immagine appiattita.</translation>
    </message>
    <message>
        <source>Transparency</source>
        <comment>Attention</comment>
        <translation>Trasparenza</translation>
    </message>
    <message>
        <source>Profile</source>
        <comment>Attention</comment>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>EXIF/IPTC</source>
        <comment>Attention</comment>
        <translation>EXIF/IPTC</translation>
    </message>
    <message>
        <source>Layers</source>
        <comment>Attention</comment>
        <translation>Livelli</translation>
    </message>
    <message>
        <source>Not Raster Layers</source>
        <comment>Attention</comment>
        <translation>Livelli non raster</translation>
    </message>
    <message>
        <source>Smart Objects</source>
        <comment>Attention</comment>
        <translation>Oggetti avanzati</translation>
    </message>
    <message>
        <source>Paths</source>
        <comment>Attention</comment>
        <translation>Tracciati</translation>
    </message>
    <message>
        <source>Selections</source>
        <comment>Attention</comment>
        <translation>Selezioni</translation>
    </message>
    <message>
        <source>Color Space</source>
        <comment>Attention</comment>
        <translation>Spazio colore</translation>
    </message>
    <message>
        <source>Bit Depth</source>
        <comment>Attention</comment>
        <translation>Profondità di bit</translation>
    </message>
    <message>
        <source>Zorpa Info</source>
        <comment>Attention</comment>
        <translation>Info Zorpa</translation>
    </message>
    <message>
        <source>Writing to a file with the extension '%1' will lose the: %2,
Change the format to '%3'</source>
        <comment>Attention</comment>
        <translation>Scrivendo in un file con estensione «%1» si perderà: %2,
Cambia il formato in «%3»</translation>
    </message>
    <message>
        <source>Lost data</source>
        <comment>Attention</comment>
        <translation>Dati persi</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Salva con nome</translation>
    </message>
    <message>
        <source>[RIFF] the chunks are damaged or cut short</source>
        <translation>[RIFF] i blocchi sono danneggiati o troncati</translation>
    </message>
    <message>
        <source>[ANMF] the file holds no frame to show</source>
        <translation>[ANMF] il file non contiene alcun fotogramma da mostrare</translation>
    </message>
    <message>
        <source>[image data] the data ends inside the picture</source>
        <translation>[dati dell'immagine] i dati terminano dentro l'immagine</translation>
    </message>
    <message>
        <source>[image data] the bitstream does not decode</source>
        <translation>[dati dell'immagine] il flusso di bit non si decodifica</translation>
    </message>
    <message>
        <source>[image data] the bitstream uses a feature libwebp does not decode</source>
        <translation>[dati dell'immagine] il flusso di bit usa una funzione che libwebp non decodifica</translation>
    </message>
    <message>
        <source>[image data] the bitstream does not decode (status %1)</source>
        <translation>[dati dell'immagine] il flusso di bit non si decodifica (stato %1)</translation>
    </message>
    <message>
        <source>[RIFF] the file cannot be read from its start</source>
        <translation>[RIFF] il file non può essere letto dall'inizio</translation>
    </message>
    <message>
        <source>[RIFF] %1 of the file's %2 bytes could be read</source>
        <translation>[RIFF] è stato possibile leggere %1 dei %2 byte del file</translation>
    </message>
    <message>
        <source>[RIFF] the chunks or the header of the first frame do not read</source>
        <translation>[RIFF] i blocchi o l'intestazione del primo fotogramma non si leggono</translation>
    </message>
    <message>
        <source>The image cannot be converted to RGB.</source>
        <translation>L'immagine non può essere convertita in RGB.</translation>
    </message>
    <message>
        <source>The image is too large for WebP (at most 16383 pixels a side).</source>
        <translation>L'immagine è troppo grande per WebP (al massimo 16383 pixel per lato).</translation>
    </message>
    <message>
        <source>WebP encoding failed (error %1).</source>
        <translation>La codifica WebP non è riuscita (errore %1).</translation>
    </message>
    <message>
        <source>The text takes too many measurements to lay out</source>
        <translation>Il testo richiede troppe misurazioni per l'impaginazione</translation>
    </message>
    <message>
        <source>the image data does not inflate (%1)</source>
        <translation>i dati dell'immagine non si decomprimono (%1)</translation>
    </message>
    <message>
        <source>the directory at %1 lies past the end of the file (%2 bytes)</source>
        <translation>la directory a %1 si trova oltre la fine del file (%2 byte)</translation>
    </message>
    <message>
        <source>the directory at %1 with %2 entries runs past the end of the file (%3 bytes)</source>
        <translation>la directory a %1 con %2 voci supera la fine del file (%3 byte)</translation>
    </message>
    <message>
        <source>the %1 values of tag %2%3 at offset %4 run past the end of the file (%5 bytes)</source>
        <translation>i %1 valori del tag %2%3 all'offset %4 superano la fine del file (%5 byte)</translation>
    </message>
    <message>
        <source>document path (not read back as a path)</source>
        <translation>tracciato del documento (non riletto come tracciato)</translation>
    </message>
    <message>
        <source>its Deflate data does not inflate (%1)</source>
        <translation>i suoi dati Deflate non si decomprimono (%1)</translation>
    </message>
    <message>
        <source>IDAT chunks are not consecutive!</source>
        <translation>I blocchi IDAT non sono consecutivi!</translation>
    </message>
    <message>
        <source>Missing 'IDAT' chunk!</source>
        <translation>Blocco «IDAT» mancante!</translation>
    </message>
    <message>
        <source>Missing 'IEND' chunk!</source>
        <translation>Blocco «IEND» mancante!</translation>
    </message>
    <message>
        <source>Invalid color type!</source>
        <translation>Tipo di colore non valido!</translation>
    </message>
    <message>
        <source>Unknown compression method!</source>
        <translation>Metodo di compressione sconosciuto!</translation>
    </message>
    <message>
        <source>Unknown filter method!</source>
        <translation>Metodo di filtraggio sconosciuto!</translation>
    </message>
    <message>
        <source>Unknown interlace method!</source>
        <translation>Metodo di interlacciamento sconosciuto!</translation>
    </message>
    <message>
        <source>Invalid palette size!</source>
        <translation>Dimensione della tavolozza non valida!</translation>
    </message>
    <message>
        <source>Unknown profile compression method!</source>
        <translation>Metodo di compressione del profilo sconosciuto!</translation>
    </message>
    <message>
        <source>the %1 values of tag %2 at offset %3 run past the end of the file (%4 bytes), and tag %5 after them is not read</source>
        <translation>i %1 valori del tag %2 all'offset %3 superano la fine del file (%4 byte), e il tag %5 che li segue non viene letto</translation>
    </message>
    <message>
        <source>the %1 values of tag %2 at offset %3 run past the end of the file (%4 bytes)</source>
        <translation>i %1 valori del tag %2 all'offset %3 superano la fine del file (%4 byte)</translation>
    </message>
    <message>
        <source>The file's texts need more memory than the limit of %1 MiB for a file of %2 KiB</source>
        <translation>I testi del file richiedono più memoria del limite di %1 MiB per un file di %2 KiB</translation>
    </message>
    <message>
        <source>the value of tag %1 at offset %2 runs past the end of the file (%3 bytes)</source>
        <translation>il valore del tag %1 all'offset %2 supera la fine del file (%3 byte)</translation>
    </message>
    <message>
        <source>, and tag %1 after it is not read</source>
        <translation>, e il tag %1 che lo segue non viene letto</translation>
    </message>
    <message>
        <source>the file ends before the sensor data does</source>
        <translation>il file termina prima della fine dei dati del sensore</translation>
    </message>
    <message>
        <source>Work Path</source>
        <translation>Tracciato di lavoro</translation>
    </message>
    <message>
        <source>Layer and mask information</source>
        <translation>Informazioni su livelli e maschere</translation>
    </message>
    <message>
        <source>Color mode data</source>
        <translation>Dati del metodo colore</translation>
    </message>
    <message>
        <source>Image resources</source>
        <translation>Risorse immagine</translation>
    </message>
    <message>
        <source>Image resource</source>
        <translation>Risorsa immagine</translation>
    </message>
    <message>
        <source>Image data</source>
        <translation>Dati immagine</translation>
    </message>
    <message>
        <source>Layer record</source>
        <translation>Record del livello</translation>
    </message>
    <message>
        <source>Layer tree</source>
        <translation>Struttura dei livelli</translation>
    </message>
    <message>
        <source>Global block</source>
        <translation>Blocco globale</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Livello</translation>
    </message>
    <message>
        <source>block</source>
        <translation>blocco</translation>
    </message>
    <message>
        <source>channel</source>
        <translation>canale</translation>
    </message>
    <message>
        <source>the offset of the next directory at %1 runs past the end of the file (%2 bytes)</source>
        <translation>l'offset della directory successiva a %1 va oltre la fine del file (%2 byte)</translation>
    </message>
    <message>
        <source>The file makes more than %1 elements (copies that &quot;use&quot; makes included), the limit of one SVG file</source>
        <translation>Il file genera più di %1 elementi (comprese le copie fatte da «use»), il limite di un file SVG</translation>
    </message>
    <message>
        <source>The file makes more than %1 layers, the limit of one SVG file</source>
        <translation>Il file genera più di %1 livelli, il limite di un file SVG</translation>
    </message>
    <message>
        <source>oval radial gradients (drawn as circles)</source>
        <translation>gradienti radiali ovali (disegnati come cerchi)</translation>
    </message>
    <message>
        <source>gradient strokes (drawn in one colour)</source>
        <translation>tratti con gradiente (disegnati in un solo colore)</translation>
    </message>
    <message>
        <source>outlines of text (not drawn)</source>
        <translation>contorni del testo (non disegnati)</translation>
    </message>
    <message>
        <source>focal radii of radial gradients (taken as 0)</source>
        <translation>raggi dei fuochi dei gradienti radiali (presi come 0)</translation>
    </message>
    <message>
        <source>blend modes (mix-blend-mode, drawn normal)</source>
        <translation>metodi di fusione (mix-blend-mode, disegnati normali)</translation>
    </message>
    <message>
        <source>text flowed into a shape (drawn on one line)</source>
        <translation>testo che scorre in una forma (disegnato su una sola riga)</translation>
    </message>
    <message>
        <source>letter spacing of text</source>
        <translation>spaziatura delle lettere del testo</translation>
    </message>
    <message>
        <source>The file is larger than the program opens.</source>
        <translation>Il file è più grande di quanto il programma apra.</translation>
    </message>
    <message>
        <source>Drawn otherwise than the source SVG file says, and written as drawn: %1</source>
        <translation>Disegnato diversamente da quanto indica il file SVG di origine, e scritto come disegnato: %1</translation>
    </message>
    <message>
        <source>gradient fills of text (drawn in one colour)</source>
        <translation>riempimenti sfumati del testo (disegnati in un solo colore)</translation>
    </message>
    <message>
        <source>stroke widths between whole pixels (rounded)</source>
        <translation>spessori del tratto tra pixel interi (arrotondati)</translation>
    </message>
    <message>
        <source>outlines of text</source>
        <translation>contorni del testo</translation>
    </message>
    <message>
        <source>Drawn as the source SVG file says, but only an SVG file keeps: %1</source>
        <translation>Disegnato come indica il file SVG di origine, ma solo un file SVG conserva: %1</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, before it</source>
        <translation>il file termina dopo %1 byte, prima di esso</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the %2 segment before it</source>
        <translation>il file termina dopo %1 byte, all'interno del segmento %2 che lo precede</translation>
    </message>
    <message>
        <source>the directory of its entries cannot be read</source>
        <translation>la directory delle sue voci non è leggibile</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, before the directory of its entries</source>
        <translation>il file termina dopo %1 byte, prima della directory delle sue voci</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the entry “%2” and before the directory of its entries</source>
        <translation>il file termina dopo %1 byte, all'interno della voce «%2» e prima della directory delle sue voci</translation>
    </message>
    <message>
        <source>Frame header</source>
        <translation>Intestazione del frame</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archivio</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the directory of its entries</source>
        <translation>il file termina dopo %1 byte, all'interno della directory delle sue voci</translation>
    </message>
    <message>
        <source>The folder %1 does not exist: %2 cannot be saved there</source>
        <translation>La cartella %1 non esiste: %2 non può esservi salvato</translation>
    </message>
    <message>
        <source>its compressed data goes on past its %1 bytes</source>
        <translation>i suoi dati compressi proseguono oltre i suoi %1 byte</translation>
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
        <translation>Questo effetto non funziona sull'oggetto avanzato.</translation>
    </message>
    <message>
        <source>Smart Filter</source>
        <translation>Filtro avanzato</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Sfondo</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Livello %1</translation>
    </message>
    <message>
        <source>Alpha %1</source>
        <translation>Alfa %1</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>Gruppo %1</translation>
    </message>
</context>
<context>
    <name>Gradient</name>
    <message>
        <source>New Gradient</source>
        <translation>Nuova sfumatura</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Do you want to delete %1?</source>
        <translation>Vuoi eliminare %1?</translation>
    </message>
    <message>
        <source>Import Gradients Library</source>
        <translation>Importa libreria di sfumature</translation>
    </message>
    <message>
        <source>Importing %1 replaces your gradients. Do you want to continue?</source>
        <translation>L'importazione di %1 sostituisce le tue sfumature. Vuoi continuare?</translation>
    </message>
    <message>
        <source>Gradients Library Files</source>
        <translation>File di libreria di sfumature</translation>
    </message>
    <message>
        <source>Export Gradients Library</source>
        <translation>Esporta libreria di sfumature</translation>
    </message>
    <message>
        <source>Reverse Gradient</source>
        <translation>Inverti sfumatura</translation>
    </message>
</context>
<context>
    <name>GradientLibrary</name>
    <message>
        <source>New Gradient</source>
        <translation>Nuova sfumatura</translation>
    </message>
    <message>
        <source>Delete Gradient</source>
        <translation>Elimina sfumatura</translation>
    </message>
    <message>
        <source>Import Library</source>
        <translation>Importa libreria</translation>
    </message>
    <message>
        <source>Export Library</source>
        <translation>Esporta libreria</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
</context>
<context>
    <name>GradientEditor</name>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posizione</translation>
    </message>
</context>
<context>
    <name>ImageWindow</name>
    <message>
        <source>After</source>
        <translation>Dopo</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Prima</translation>
    </message>
</context>
<context>
    <name>Guidelines</name>
    <message>
        <source>Guidelines is locked</source>
        <translation>Le guide sono bloccate</translation>
    </message>
</context>
<context>
    <name>ColorDialog</name>
    <message>
        <source>Select Color</source>
        <translation>Scegli colore</translation>
    </message>
    <message>
        <source>ColorDialog</source>
        <translation>Selettore colore</translation>
    </message>
    <message>
        <source>Web Colors #</source>
        <translation>Colori Web #</translation>
    </message>
    <message>
        <source>Current color</source>
        <translation>Colore attuale</translation>
    </message>
    <message>
        <source>Previous color</source>
        <translation>Colore precedente</translation>
    </message>
    <message>
        <source>Before the previous color</source>
        <translation>Penultimo colore</translation>
    </message>
    <message>
        <source>Add to Custom Colors</source>
        <translation>Aggiungi ai colori personalizzati</translation>
    </message>
    <message>
        <source>Custom colors</source>
        <translation>Colori personalizzati</translation>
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
        <translation>Avviso</translation>
    </message>
</context>
<context>
    <name>ZorpaImage</name>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Processing image</source>
        <translation>Elaborazione dell'immagine</translation>
    </message>
    <message>
        <source>Error: unknown plugin mode</source>
        <translation>Errore: modalità del plug-in sconosciuta</translation>
    </message>
    <message>
        <source>The parameters of this effect are too long to keep for the host application</source>
        <translation>I parametri di questo effetto sono troppo lunghi per essere conservati dall'applicazione ospite</translation>
    </message>
    <message>
        <source>Error of parsing of parameter block</source>
        <translation>Errore nell'analisi del blocco dei parametri</translation>
    </message>
    <message>
        <source>Error of opening of archive</source>
        <translation>Errore nell'apertura dell'archivio</translation>
    </message>
    <message>
        <source>Error loading image data from host application</source>
        <translation>Errore nel caricamento dei dati dell'immagine dall'applicazione ospite</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Errore nel salvataggio dei dati dell'immagine nell'applicazione ospite</translation>
    </message>
    <message>
        <source>The parameters from the host application cannot be used</source>
        <translation>I parametri dell'applicazione ospite non possono essere usati</translation>
    </message>
</context>
<context>
    <name>NewsButton</name>
    <message>
        <source>Notifications</source>
        <translation>Notifiche</translation>
    </message>
    <message>
        <source>Notifications_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Notifiche&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Novità sul programma: nuove cornici, aggiornamenti e offerte.</translation>
    </message>
</context>
<context>
    <name>NewsWidgetsContainer</name>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>There is no news yet.</source>
        <translation>Ancora nessuna notizia.</translation>
    </message>
    <message>
        <source>There is no news: no news feed is set up.</source>
        <translation>Nessuna notizia: nessun feed di notizie è configurato.</translation>
    </message>
</context>
<context>
    <name>PrintFilter</name>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>No printer found</source>
        <translation>Nessuna stampante trovata</translation>
    </message>
    <message>
        <source>PDF file</source>
        <translation>File PDF</translation>
    </message>
    <message>
        <source>The PDF file could not be written: %1</source>
        <translation>Impossibile scrivere il file PDF: %1</translation>
    </message>
    <message>
        <source>Print to a PDF file</source>
        <translation>Stampa in un file PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>File PDF (*.pdf)</translation>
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
        <translation>pollici</translation>
    </message>
    <message>
        <source>Document Profile</source>
        <translation>Profilo del documento</translation>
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
        <translation>Testo</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Immagine</translation>
    </message>
    <message>
        <source>Click to choose your own picture</source>
        <translation>Fai clic per scegliere un’immagine tua</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>pixels</source>
        <translation>pixel</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>pollici</translation>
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
        <translation>punti</translation>
    </message>
    <message>
        <source>picas</source>
        <translation>pica</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>percento</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Misura</translation>
    </message>
    <message>
        <source>px</source>
        <comment>Short</comment>
        <translation>px</translation>
    </message>
    <message>
        <source>in</source>
        <comment>Short</comment>
        <translation>poll.</translation>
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
        <translation>Scala di grigi</translation>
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
        <translation>Spazio di lavoro %1 - %2</translation>
    </message>
    <message>
        <source>Display%1 - %2</source>
        <translation>Schermo%1 - %2</translation>
    </message>
    <message>
        <source>Import profile</source>
        <translation>Importa profilo</translation>
    </message>
    <message>
        <source>Incompatible profile color space</source>
        <translation>Spazio colore del profilo non compatibile</translation>
    </message>
</context>
<context>
    <name>SaveOptionsBMPClass</name>
    <message>
        <source>Save as BMP:</source>
        <translation>Salva come BMP:</translation>
    </message>
    <message>
        <source>Flip row order</source>
        <translation>Inverti l'ordine delle righe</translation>
    </message>
    <message>
        <source>Compress (RLE)</source>
        <translation>Comprimi (RLE)</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Trasparenza</translation>
    </message>
</context>
<context>
    <name>SaveOptionsTGAClass</name>
    <message>
        <source>Save as TGA:</source>
        <translation>Salva come TGA:</translation>
    </message>
    <message>
        <source>Compress (RLE)</source>
        <translation>Comprimi (RLE)</translation>
    </message>
    <message>
        <source>Flip row order</source>
        <translation>Inverti l'ordine delle righe</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Trasparenza</translation>
    </message>
    <message>
        <source>Packed</source>
        <translation>Compresso</translation>
    </message>
</context>
<context>
    <name>WorkSpaceWindow</name>
    <message>
        <source>Blending Options...</source>
        <translation>Opzioni di fusione...</translation>
    </message>
    <message>
        <source>Blending Options</source>
        <translation>Opzioni di fusione</translation>
    </message>
</context>
<context>
    <name>Adjustments</name>
    <message>
        <source>Levels</source>
        <translation>Livelli</translation>
    </message>
    <message>
        <source>Curves</source>
        <translation>Curve</translation>
    </message>
    <message>
        <source>Brightness/Contrast</source>
        <translation>Luminosità/Contrasto</translation>
    </message>
    <message>
        <source>Vibrance/Saturation</source>
        <translation>Vividezza/Saturazione</translation>
    </message>
    <message>
        <source>HueSaturation</source>
        <translation>Tonalità/Saturazione</translation>
    </message>
    <message>
        <source>ColorBalance</source>
        <translation>Bilanciamento colore</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Inverti</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Soglia</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Posterizza</translation>
    </message>
    <message>
        <source>Black &amp;&amp; White</source>
        <translation>Bianco &amp;&amp; nero</translation>
    </message>
    <message>
        <source>PhotoFilter</source>
        <translation>Filtro fotografico</translation>
    </message>
    <message>
        <source>GradientMapSolid</source>
        <translation>Mappa sfumatura</translation>
    </message>
    <message>
        <source>GradientMapNoise</source>
        <translation>Mappa sfumatura (disturbo)</translation>
    </message>
    <message>
        <source>SelectiveColor</source>
        <translation>Correzione colore selettiva</translation>
    </message>
    <message>
        <source>3D LUT</source>
        <translation>LUT 3D</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Esposizione</translation>
    </message>
</context>
<context>
    <name>Adj_HueSaturation</name>
    <message>
        <source>Master</source>
        <translation>Tutti</translation>
    </message>
    <message>
        <source>Reds</source>
        <translation>Rossi</translation>
    </message>
    <message>
        <source>Yellows</source>
        <translation>Gialli</translation>
    </message>
    <message>
        <source>Greens</source>
        <translation>Verdi</translation>
    </message>
    <message>
        <source>Cyans</source>
        <translation>Ciano</translation>
    </message>
    <message>
        <source>Blues</source>
        <translation>Blu</translation>
    </message>
    <message>
        <source>Magentas</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation>Colora</translation>
    </message>
    <message>
        <source>HueColorize</source>
        <translation>Tonalità</translation>
    </message>
    <message>
        <source>SaturationColorize</source>
        <translation>Saturazione</translation>
    </message>
    <message>
        <source>LighnessColorize</source>
        <translation>Luminosità</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Tonalità</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturazione</translation>
    </message>
    <message>
        <source>Lighness</source>
        <translation>Luminosità</translation>
    </message>
</context>
<context>
    <name>SelectiveColorUIClass</name>
    <message>
        <source>Reds</source>
        <translation>Rossi</translation>
    </message>
    <message>
        <source>Yellows</source>
        <translation>Gialli</translation>
    </message>
    <message>
        <source>Greens</source>
        <translation>Verdi</translation>
    </message>
    <message>
        <source>Cyans</source>
        <translation>Ciano</translation>
    </message>
    <message>
        <source>Blues</source>
        <translation>Blu</translation>
    </message>
    <message>
        <source>Magentas</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Whites</source>
        <translation>Bianchi</translation>
    </message>
    <message>
        <source>Neutrals</source>
        <translation>Neutri</translation>
    </message>
    <message>
        <source>Blacks</source>
        <translation>Neri</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Colori</translation>
    </message>
    <message>
        <source>Relative</source>
        <translation>Relativo</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Nero</translation>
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
        <translation>Giallo</translation>
    </message>
</context>
<context>
    <name>PhotoFilter</name>
    <message>
        <source>Warming Filter (85)</source>
        <translation>Filtro caldo (85)</translation>
    </message>
    <message>
        <source>Warming Filter (LBA)</source>
        <translation>Filtro caldo (LBA)</translation>
    </message>
    <message>
        <source>Warming Filter(81)</source>
        <translation>Filtro caldo (81)</translation>
    </message>
    <message>
        <source>Cooling Filter (80)</source>
        <translation>Filtro freddo (80)</translation>
    </message>
    <message>
        <source>Cooling Filter (LBB)</source>
        <translation>Filtro freddo (LBB)</translation>
    </message>
    <message>
        <source>Cooling Filter (82)</source>
        <translation>Filtro freddo (82)</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rosso</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Arancione</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Giallo</translation>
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
        <translation>Blu</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Viola</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Seppia</translation>
    </message>
    <message>
        <source>Deep Red (85)</source>
        <translation>Rosso intenso (85)</translation>
    </message>
    <message>
        <source>Deep Blue (85)</source>
        <translation>Blu intenso (85)</translation>
    </message>
    <message>
        <source>Deep Emerald (85)</source>
        <translation>Smeraldo intenso (85)</translation>
    </message>
    <message>
        <source>Deep Yellow (85)</source>
        <translation>Giallo intenso (85)</translation>
    </message>
    <message>
        <source>Underwater</source>
        <translation>Subacqueo</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>outlineForeground_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Colore del filtro&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Fai clic sul riquadro per scegliere il colore del filtro.</translation>
    </message>
    <message>
        <source>Lightness Coefficient</source>
        <translation>Densità</translation>
    </message>
    <message>
        <source>Preserve Luminocity</source>
        <translation>Mantieni luminosità</translation>
    </message>
</context>
<context>
    <name>CombinerUI</name>
    <message>
        <source>General</source>
        <translation>Generale</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Metodo di fusione</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Opacità riempimento</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canali</translation>
    </message>
    <message>
        <source>Blend If</source>
        <translation>Fondi se</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>Questo livello</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>Livello sottostante</translation>
    </message>
</context>
<context>
    <name>EmbossEffect</name>
    <message>
        <source>Bevel</source>
        <translation>Smusso</translation>
    </message>
    <message>
        <source>BaseEmboss</source>
        <translation>Rilievo</translation>
    </message>
    <message>
        <source>Scarf</source>
        <translation>Smussatura</translation>
    </message>
</context>
<context>
    <name>Exposure</name>
    <message>
        <source>Exposure</source>
        <translation>Esposizione</translation>
    </message>
</context>
<context>
    <name>Brushes</name>
    <message>
        <source>Defaults</source>
        <translation>Valori predefiniti</translation>
    </message>
    <message>
        <source>Point Sample</source>
        <translation>Campione puntiforme</translation>
    </message>
    <message>
        <source>3 x 3 Average</source>
        <translation>Media 3 x 3</translation>
    </message>
    <message>
        <source>5 x 5 Average</source>
        <translation>Media 5 x 5</translation>
    </message>
    <message>
        <source>11 x 11 Average</source>
        <translation>Media 11 x 11</translation>
    </message>
    <message>
        <source>31 x 31 Average</source>
        <translation>Media 31 x 31</translation>
    </message>
    <message>
        <source>51 x 51 Average</source>
        <translation>Media 51 x 51</translation>
    </message>
    <message>
        <source>Show Sampling Ring</source>
        <translation>Mostra anello di campionamento</translation>
    </message>
</context>
<context>
    <name>SampleTab</name>
    <message>
        <source>Fit To View</source>
        <translation>Adatta alla vista</translation>
    </message>
    <message>
        <source>Fill View</source>
        <translation>Riempi la vista</translation>
    </message>
</context>
<context>
    <name>ChannelType</name>
    <message>
        <source>Red</source>
        <translation>Rosso</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blu</translation>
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
        <translation>Tutti i canali</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Canale</translation>
    </message>
    <message>
        <source>Clear state by setting linear data</source>
        <translation>Azzera impostando dati lineari</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Azzera</translation>
    </message>
    <message>
        <source>Color Model</source>
        <translation>Modello colore</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Commenti</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Created by</source>
        <translation>Creato da</translation>
    </message>
    <message>
        <source>Creating</source>
        <translation>Nuovo</translation>
    </message>
    <message>
        <source>Cube dimension</source>
        <translation>Dimensione del cubo</translation>
    </message>
    <message>
        <source>Curve table size</source>
        <translation>Dimensione della tabella curva</translation>
    </message>
    <message>
        <source>Deselect all grid nodes</source>
        <translation>Deseleziona tutti i nodi</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Deseleziona</translation>
    </message>
    <message>
        <source>Error during saving of file</source>
        <translation>Errore durante il salvataggio del file</translation>
    </message>
    <message>
        <source>Error: cube size is not the square of hald-level</source>
        <translation>Errore: la dimensione del cubo non è il quadrato del livello Hald</translation>
    </message>
    <message>
        <source>Exit with saving to preset</source>
        <translation>Esci salvando nella preimpostazione</translation>
    </message>
    <message>
        <source>Exit without saving</source>
        <translation>Esci senza salvare</translation>
    </message>
    <message>
        <source>Export LUT to specified file</source>
        <translation>Esporta la LUT in un file</translation>
    </message>
    <message>
        <source>Export LUT</source>
        <translation>Esporta LUT</translation>
    </message>
    <message>
        <source>File name not specified</source>
        <translation>Nome del file non specificato</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>Nome file:</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Interpolation method</source>
        <translation>Metodo di interpolazione</translation>
    </message>
    <message>
        <source>Invalid preset name</source>
        <translation>Nome della preimpostazione non valido</translation>
    </message>
    <message>
        <source>LUT Editor</source>
        <translation>Editor LUT</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Livello</translation>
    </message>
    <message>
        <source>Luminance correction of current node</source>
        <translation>Correzione della luminanza del nodo corrente</translation>
    </message>
    <message>
        <source>Make Hald Image and write to file</source>
        <translation>Crea un'immagine Hald e scrivila in un file</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Metodo</translation>
    </message>
    <message>
        <source>No data to save</source>
        <translation>Nessun dato da salvare</translation>
    </message>
    <message>
        <source>Node Grid Size</source>
        <translation>Dimensione della griglia</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Originale</translation>
    </message>
    <message>
        <source>Overwrite preset?</source>
        <translation>Sovrascrivere la preimpostazione?</translation>
    </message>
    <message>
        <source>Preset name not specified</source>
        <translation>Nome della preimpostazione non specificato</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualità</translation>
    </message>
    <message>
        <source>Restore of initial state</source>
        <translation>Ripristina lo stato iniziale</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Save to Hald image</source>
        <translation>Salva come immagine Hald</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Select all grid nodes</source>
        <translation>Seleziona tutti i nodi</translation>
    </message>
    <message>
        <source>Sizes</source>
        <translation>Dimensioni</translation>
    </message>
    <message>
        <source>Tetrahedral</source>
        <translation>Tetraedrica</translation>
    </message>
    <message>
        <source>Text data</source>
        <translation>Dati di testo</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titolo</translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation>Trilineare</translation>
    </message>
    <message>
        <source>Write to file</source>
        <translation>Scrivi su file</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minima</translation>
    </message>
    <message>
        <source>Very Low</source>
        <translation>Molto bassa</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Bassa</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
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
        <translation>Molto alta</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Massima</translation>
    </message>
</context>
<context>
    <name>PostSignUIClass</name>
    <message>
        <source>Use Sign</source>
        <translation>Aggiungi:</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Carattere</translation>
    </message>
    <message>
        <source>Bold Style</source>
        <translation>Grassetto</translation>
    </message>
    <message>
        <source>Italic Style</source>
        <translation>Corsivo</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Sottolineato</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>Font</comment>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Stretch, %</source>
        <translation>Spaziatura, %</translation>
    </message>
    <message>
        <source>Image Scale</source>
        <comment>Font</comment>
        <translation>Scala</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Scala di grigi</translation>
    </message>
    <message>
        <source>Turn 90</source>
        <translation>Ruota di 90°</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>signImageBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Immagine&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Fai clic sull'anteprima per caricare un'immagine tua (meglio un PNG con trasparenza).</translation>
    </message>
    <message>
        <source>page_Text Use Text</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Aggiungi testo o filigrana&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Attiva la casella per aggiungere un testo o una filigrana all'immagine.</translation>
    </message>
    <message>
        <source>signColorBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Testo&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Attiva la casella &lt;b&gt;Testo&lt;/b&gt; e digita il testo nel campo.</translation>
    </message>
    <message>
        <source>signTextBody_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Testo&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Digita il testo nel campo (al massimo 250 caratteri) e premi &lt;b&gt;Invio&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>signColorText_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Testo&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Per cambiare il colore del testo, fai clic sul riquadro e scegli un nuovo colore nella finestra di dialogo.</translation>
    </message>
    <message>
        <source>signColorOutline_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Contorno&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Puoi cambiare il colore del bagliore esterno nella finestra che si apre con un clic sul riquadro. &lt;br&gt;Il clic destro ripristina il colore e svuota il riquadro.</translation>
    </message>
    <message>
        <source>signFontBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Carattere&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;L'elenco a discesa contiene i caratteri di sistema utilizzabili per il testo.</translation>
    </message>
    <message>
        <source>signFontName_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Carattere&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;L'elenco a discesa contiene i caratteri di sistema utilizzabili per il testo.</translation>
    </message>
    <message>
        <source>signFontBold_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Grassetto&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Applica il formato grassetto.</translation>
    </message>
    <message>
        <source>signFontItalic_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Corsivo&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Applica il formato corsivo.</translation>
    </message>
    <message>
        <source>signFontUnderline_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Sottolineato&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Sottolinea il testo.</translation>
    </message>
    <message>
        <source>signFontSize_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Dimensione&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Imposta la dimensione dei caratteri.</translation>
    </message>
    <message>
        <source>signFontStretch_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Spaziatura&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Stringe o allarga il testo cambiando lo spazio tra i caratteri.</translation>
    </message>
    <message>
        <source>signImgScale_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Scala&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ridimensiona l'immagine inserita.</translation>
    </message>
    <message>
        <source>signImgGrayscale_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Scala di grigi&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Attiva la casella per rendere l'immagine inserita in bianco e nero.</translation>
    </message>
    <message>
        <source>signOpacity_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Opacità&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Definisce la trasparenza del testo o dell'immagine.</translation>
    </message>
    <message>
        <source>signLocationBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Posizione&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Usa le frecce per posizionare la scritta. Puoi spostare il testo o l'immagine su qualsiasi lato, allinearlo con le frecce diagonali o metterlo al centro dell'immagine.</translation>
    </message>
</context>
<context>
    <name>StyleName</name>
    <message>
        <source>ModernDarkShadow</source>
        <translation>Scuro</translation>
    </message>
    <message>
        <source>ModernLightShadow</source>
        <translation>Chiaro</translation>
    </message>
    <message>
        <source>ModernMidShadow</source>
        <translation>Intermedio</translation>
    </message>
    <message>
        <source>ModernStyle</source>
        <translation>Chiaro (piatto)</translation>
    </message>
    <message>
        <source>ModernGray</source>
        <translation>Grigio (piatto)</translation>
    </message>
    <message>
        <source>ZorpaStyle</source>
        <translation>Classico chiaro</translation>
    </message>
    <message>
        <source>MidStyle</source>
        <translation>Classico intermedio</translation>
    </message>
    <message>
        <source>DarkStyle</source>
        <translation>Classico scuro</translation>
    </message>
</context>
<context>
    <name>ColorComponentClass</name>
    <message>
        <source>ColorComponent_Sliders_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Componenti del colore&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Trascina un cursore o digita un valore per cambiare quella componente del colore.</translation>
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
        <translation>Scala di grigi</translation>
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
        <translation>Passante</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>Dissolve</source>
        <translation>Dissolvi</translation>
    </message>
    <message>
        <source>Darken</source>
        <translation>Scurisci</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Moltiplica</translation>
    </message>
    <message>
        <source>Color Burn</source>
        <translation>Brucia colore</translation>
    </message>
    <message>
        <source>Linear Burn</source>
        <translation>Brucia lineare</translation>
    </message>
    <message>
        <source>Darker Color</source>
        <translation>Colore più scuro</translation>
    </message>
    <message>
        <source>Lighten</source>
        <translation>Schiarisci</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Scolora</translation>
    </message>
    <message>
        <source>Color Dodge</source>
        <translation>Scherma colore</translation>
    </message>
    <message>
        <source>Linear Dodge</source>
        <translation>Scherma lineare</translation>
    </message>
    <message>
        <source>Lighter Color</source>
        <translation>Colore più chiaro</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Sovrapponi</translation>
    </message>
    <message>
        <source>Soft Light</source>
        <translation>Luce soffusa</translation>
    </message>
    <message>
        <source>Hard Light</source>
        <translation>Luce intensa</translation>
    </message>
    <message>
        <source>Linear Light</source>
        <translation>Luce lineare</translation>
    </message>
    <message>
        <source>Vivid Light</source>
        <translation>Luce vivida</translation>
    </message>
    <message>
        <source>Pin Light</source>
        <translation>Luce puntiforme</translation>
    </message>
    <message>
        <source>Hard Mix</source>
        <translation>Miscela dura</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Differenza</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>Esclusione</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Sottrai</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Dividi</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Tonalità</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturazione</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Luminosity</source>
        <translation>Luminosità</translation>
    </message>
    <message>
        <source>Linear Height</source>
        <translation>Altezza lineare</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altezza</translation>
    </message>
    <message>
        <source>PassThrough_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Passante&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;I livelli del gruppo si fondono con ciò che sta sotto come se non fossero raggruppati.</translation>
    </message>
    <message>
        <source>Normal_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Normale&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Il livello copre ciò che sta sotto; la sua opacità lo lascia trasparire.</translation>
    </message>
    <message>
        <source>Dissolve_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Dissolvi&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Pixel sparsi del livello sostituiscono quelli sotto; minore l'opacità, meno sono.</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Scurisci&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ogni canale conserva il valore più scuro tra il livello e ciò che sta sotto.</translation>
    </message>
    <message>
        <source>Multiply_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Moltiplica&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Moltiplica i colori: il risultato è più scuro; il bianco non cambia nulla.</translation>
    </message>
    <message>
        <source>ColorBurn_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Brucia colore&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Scurisce ciò che sta sotto per riflettere il colore del livello, con più contrasto.</translation>
    </message>
    <message>
        <source>LinearBurn_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Brucia lineare&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Scurisce ciò che sta sotto abbassandone la luminosità; il bianco non cambia nulla.</translation>
    </message>
    <message>
        <source>DarkerColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Colore più scuro&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Conserva il colore più scuro nel complesso, quello del livello o quello sotto.</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Schiarisci&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ogni canale conserva il valore più chiaro tra il livello e ciò che sta sotto.</translation>
    </message>
    <message>
        <source>Screen_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Scolora&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Moltiplica i colori invertiti: il risultato è più chiaro; il nero non cambia nulla.</translation>
    </message>
    <message>
        <source>ColorDodge_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Scherma colore&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Schiarisce ciò che sta sotto per riflettere il colore del livello, con meno contrasto.</translation>
    </message>
    <message>
        <source>LinearDodge_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Scherma lineare&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Somma i colori: il risultato è più chiaro; il nero non cambia nulla.</translation>
    </message>
    <message>
        <source>LighterColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Colore più chiaro&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Conserva il colore più chiaro nel complesso, quello del livello o quello sotto.</translation>
    </message>
    <message>
        <source>Overlay_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Sovrapponi&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Moltiplica o scolora a seconda di ciò che sta sotto, conservandone luci e ombre.</translation>
    </message>
    <message>
        <source>SoftLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luce soffusa&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Scurisce o schiarisce dolcemente a seconda del colore del livello.</translation>
    </message>
    <message>
        <source>HardLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luce intensa&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Moltiplica o scolora a seconda del colore del livello.</translation>
    </message>
    <message>
        <source>LinearLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luce lineare&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Brucia o scherma cambiando la luminosità, a seconda del colore del livello.</translation>
    </message>
    <message>
        <source>VividLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luce vivida&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Brucia o scherma cambiando il contrasto, a seconda del colore del livello.</translation>
    </message>
    <message>
        <source>PinLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luce puntiforme&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Sostituisce i colori a seconda del colore del livello.</translation>
    </message>
    <message>
        <source>HardMix_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Miscela dura&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Porta ogni canale al massimo o a zero: il risultato ha pochi colori.</translation>
    </message>
    <message>
        <source>Difference_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Differenza&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Sottrae il colore più scuro da quello più chiaro.</translation>
    </message>
    <message>
        <source>Exclusion_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Esclusione&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Come Differenza, con meno contrasto.</translation>
    </message>
    <message>
        <source>Subtract_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Sottrai&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Sottrae il colore del livello da ciò che sta sotto.</translation>
    </message>
    <message>
        <source>Divide_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Dividi&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Divide ciò che sta sotto per il colore del livello.</translation>
    </message>
    <message>
        <source>Hue_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Tonalità&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Prende la tonalità del livello con la saturazione e la luminosità di sotto.</translation>
    </message>
    <message>
        <source>Saturation_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Saturazione&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Prende la saturazione del livello con la tonalità e la luminosità di sotto.</translation>
    </message>
    <message>
        <source>Color_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Colore&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Prende tonalità e saturazione del livello con la luminosità di sotto.</translation>
    </message>
    <message>
        <source>Luminosity_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luminosità&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Prende la luminosità del livello con la tonalità e la saturazione di sotto.</translation>
    </message>
    <message>
        <source>LinearHeight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Altezza lineare&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Alza ciò che sta sotto secondo la luminosità del livello, in modo lineare.</translation>
    </message>
    <message>
        <source>Height_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Altezza&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Alza ciò che sta sotto secondo la luminosità del livello.</translation>
    </message>
</context>
<context>
    <name>GuidelinesUIClass</name>
    <message>
        <source>Guidelines</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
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
        <translation>Angolo</translation>
    </message>
</context>
<context>
    <name>PresetsDialog</name>
    <message>
        <source>Select all</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Elimina tutto prima dell'importazione</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>Se il nome del predefinito è già usato, allora</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>Rinomina e aggiungi</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Sostituisci</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>PrintFilterCore</name>
    <message>
        <source>Print</source>
        <translation>Stampa</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Risoluzione</translation>
    </message>
    <message>
        <source>Print copies</source>
        <translation>Copie</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientamento</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Ritratto</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Paesaggio</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>Imposta</translation>
    </message>
    <message>
        <source>Reset margins</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Scala</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Larghezza</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altezza</translation>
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
        <translation>pollici</translation>
    </message>
    <message>
        <source>Fit to Page</source>
        <translation>Adatta alla pagina</translation>
    </message>
    <message>
        <source>Print Frame</source>
        <translation>Stampa cornice</translation>
    </message>
    <message>
        <source> cm</source>
        <translation> cm</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Colore di sfondo</translation>
    </message>
    <message>
        <source>Output Profile</source>
        <translation>Profilo di uscita</translation>
    </message>
    <message>
        <source>OutputProfile_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Profilo di uscita&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Il profilo colore in cui l'immagine viene convertita per la stampante.</translation>
    </message>
    <message>
        <source>Copies per Page</source>
        <translation>Copie per pagina</translation>
    </message>
    <message>
        <source>Horizontally</source>
        <translation>Orizzontalmente</translation>
    </message>
    <message>
        <source>Vertically</source>
        <translation>Verticalmente</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Spaziatura</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pagine</translation>
    </message>
    <message>
        <source>Glue Margins</source>
        <translation>Margini di colla</translation>
    </message>
    <message>
        <source>Page Numbers</source>
        <translation>Numeri di pagina</translation>
    </message>
    <message>
        <source>Lines of the cut</source>
        <translation>Linee di taglio</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Pagina</translation>
    </message>
    <message>
        <source>Poster</source>
        <translation>Poster</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Stampa...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>a pipe, device or socket, not a file of data</source>
        <translation>una pipe, un dispositivo o un socket, non un file di dati</translation>
    </message>
</context>
<context>
    <name>SaveOptionsJpegClass</name>
    <message>
        <source>Quality</source>
        <translation>Qualità</translation>
    </message>
    <message>
        <source>Save as Jpeg:</source>
        <translation>Salva come JPEG:</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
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
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Save as PNG:</source>
        <translation>Salva come PNG:</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Trasparenza</translation>
    </message>
    <message>
        <source>Interlaced</source>
        <translation>Interlacciato</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Risoluzione</translation>
    </message>
    <message>
        <source>Compression</source>
        <translation>Compressione</translation>
    </message>
</context>
<context>
    <name>SaveOptionsPSDClass</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Save as PSD:</source>
        <translation>Salva come PSD:</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Trasparenza</translation>
    </message>
    <message>
        <source>Exif/IPTC</source>
        <translation>Exif/IPTC</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Livelli</translation>
    </message>
    <message>
        <source>Paths</source>
        <translation>Tracciati</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
    </message>
</context>
<context>
    <name>SaveOptionsTiffClass</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>JPEG Quality</source>
        <translation>Qualità JPEG</translation>
    </message>
    <message>
        <source>Save as TIF:</source>
        <translation>Salva come TIF:</translation>
    </message>
    <message>
        <source>Compression</source>
        <translation>Compressione</translation>
    </message>
    <message>
        <source>Byte order</source>
        <translation>Ordine dei byte</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuna</translation>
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
        <translation>Ordine dei pixel</translation>
    </message>
    <message>
        <source>Deflate</source>
        <translation>Deflate</translation>
    </message>
    <message>
        <source>Interleaved (RGBRGB)</source>
        <translation>Interlacciato (RGBRGB)</translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>Per channel (RRGGBB)</source>
        <translation>Per canale (RRGGBB)</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Trasparenza</translation>
    </message>
    <message>
        <source>EXIF / IPTC</source>
        <translation>EXIF / IPTC</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
    </message>
</context>
<context>
    <name>SaveOptionsWebpClass</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Save as Webp:</source>
        <translation>Salva come WebP:</translation>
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
        <translation>Senza perdita</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualità</translation>
    </message>
</context>
<context>
    <name>SaveOptionsZorpaClass</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Save as Zorpa format:</source>
        <translation>Salva in formato Zorpa:</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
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
        <translation>Riempimento</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>Traccia</translation>
    </message>
</context>
<context>
    <name>ShapesFillUIClass</name>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Colore del carattere</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Colore&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Fai clic sul riquadro per scegliere il colore.</translation>
    </message>
    <message>
        <source>Align with Layer</source>
        <translation>Allinea al livello</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Dithering</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Scala</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angolo</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Angolo&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;La direzione, in gradi.</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Smussa</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Predefiniti</translation>
    </message>
</context>
<context>
    <name>ShapesStrokeUIClass</name>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Colore del carattere</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Colore&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Fai clic sul riquadro per scegliere il colore.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Larghezza</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Predefiniti</translation>
    </message>
</context>
<context>
    <name>SmartObjectLayerUIClass</name>
    <message>
        <source>Smart Object Properties</source>
        <translation>Proprietà dell'oggetto avanzato</translation>
    </message>
    <message>
        <source>Linked Smart Object</source>
        <translation>Oggetto avanzato collegato</translation>
    </message>
    <message>
        <source>⚠ File Not Exist</source>
        <translation>⚠ Il file non esiste</translation>
    </message>
    <message>
        <source>Relink...</source>
        <translation>Ricollega...</translation>
    </message>
    <message>
        <source>Update Modified Content</source>
        <translation>Aggiorna il contenuto modificato</translation>
    </message>
    <message>
        <source>Edit Contents</source>
        <translation>Modifica contenuto</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>Incorpora</translation>
    </message>
    <message>
        <source>Convert to Layers</source>
        <translation>Converti in livelli</translation>
    </message>
    <message>
        <source>Embeded Smart Object</source>
        <translation>Oggetto avanzato incorporato</translation>
    </message>
    <message>
        <source>Convert to Linked...</source>
        <translation>Converti in collegato...</translation>
    </message>
</context>
<context>
    <name>StrokeEffect</name>
    <message>
        <source>Inner</source>
        <translation>Interno</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>Outer</source>
        <translation>Esterno</translation>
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
        <translation>WarningDlg</translation>
    </message>
    <message>
        <source>Question, Warning or Message</source>
        <translation>Domanda, avviso o messaggio</translation>
    </message>
</context>
<context>
    <name>Zorpa::GPU</name>
    <message>
        <source>Your video card '%1' does not support line texture-mapping features.
Not all visualization features of this program will work</source>
        <translation>La tua scheda video «%1» non supporta la mappatura delle texture sulle linee.
Non tutte le funzioni di visualizzazione di questo programma funzioneranno</translation>
    </message>
    <message>
        <source>

Either the appropriate video card driver was not installed,
or your system was booted into Safe Mode (only limited services and drivers).
</source>
        <translation>

O il driver adatto della scheda video non è stato installato,
o il sistema è stato avviato in modalità provvisoria (solo servizi e driver limitati).
</translation>
    </message>
    <message>
        <source>
Please send us the log file &quot;ZORPA.log&quot; to </source>
        <translation>
Inviaci il file di registro &quot;ZORPA.log&quot; a </translation>
    </message>
</context>
<context>
    <name>Zorpa::GUI::ZorpaImage</name>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
</context>
<context>
    <name>Zorpa::TVelmoriaActionSet</name>
    <message>
        <source>The help cannot be opened: no program on this computer opens
%1</source>
        <translation>La guida non può essere aperta: nessun programma di questo computer apre
%1</translation>
    </message>
    <message>
        <source>The web site cannot be opened: no program on this computer opens
%1</source>
        <translation>Il sito web non può essere aperto: nessun programma di questo computer apre
%1</translation>
    </message>
    <message>
        <source>The home page cannot be opened: no program on this computer opens
%1</source>
        <translation>La home page non può essere aperta: nessun programma di questo computer apre
%1</translation>
    </message>
</context>
<context>
    <name>Zorpa::ZorpaApplication</name>
    <message>
        <source>This file does not exist:</source>
        <translation>Questo file non esiste:</translation>
    </message>
    <message>
        <source>These files do not exist:</source>
        <translation>Questi file non esistono:</translation>
    </message>
</context>
<context>
    <name>Shortcuts</name>
    <message>
        <source>Help</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Esegui</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Apri immagine</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>Salva immagine</translation>
    </message>
    <message>
        <source>Print Image</source>
        <translation>Stampa immagine</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Ripeti</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Riduci</translation>
    </message>
    <message>
        <source>Fit Image</source>
        <translation>Adatta immagine</translation>
    </message>
    <message>
        <source>Actual Pixels</source>
        <translation>Pixel effettivi</translation>
    </message>
</context>
<context>
    <name>Zorpa::GPU::GPUWidget</name>
    <message>
        <source>Videocard &lt;%1&gt; not supported required caps:
</source>
        <translation>La scheda video &lt;%1&gt; non supporta le funzioni richieste:
</translation>
    </message>
    <message>
        <source> Too small texture size: %1x%1
</source>
        <translation> Dimensione della texture troppo piccola: %1x%1
</translation>
    </message>
    <message>
        <source> Not enough blend stages: %1
</source>
        <translation> Stadi di fusione insufficienti: %1
</translation>
    </message>
    <message>
        <source> Not supported texture format: %1
</source>
        <translation> Formato di texture non supportato: %1
</translation>
    </message>
    <message>
        <source> Line texture-mapping is not supported
</source>
        <translation> La mappatura delle texture sulle linee non è supportata
</translation>
    </message>
    <message>
        <source>Can't initialize hardware accelerator:
</source>
        <translation>Impossibile inizializzare l'acceleratore hardware:
</translation>
    </message>
    <message>
        <source>No graphic 3d accelerator has been found.
</source>
        <translation>Non è stato trovato alcun acceleratore grafico 3D.
</translation>
    </message>
    <message>
        <source>Your video card '%1' does not support line texture-mapping features.
Not all visualization features of this program will work</source>
        <translation>La tua scheda video «%1» non supporta la mappatura delle texture sulle linee.
Non tutte le funzioni di visualizzazione di questo programma funzioneranno</translation>
    </message>
    <message>
        <source>

Either the appropriate video card driver was not installed,
or your system was booted into Safe Mode (only limited services and drivers).
</source>
        <translation>

O il driver adatto della scheda video non è stato installato,
o il sistema è stato avviato in modalità provvisoria (solo servizi e driver limitati).
</translation>
    </message>
    <message>
        <source>
Please send us the log file &quot;ZORPA.log&quot; to </source>
        <translation>
Inviaci il file di registro &quot;ZORPA.log&quot; a </translation>
    </message>
</context>
<context>
    <name>Adj_BlackAndWhiteUIClass</name>
    <message>
        <source>Coloration</source>
        <translation>Colorazione</translation>
    </message>
</context>
<context>
    <name>Adj_BrightnessContrastUIClass</name>
    <message>
        <source>Brightness</source>
        <translation>Luminosità</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrasto</translation>
    </message>
</context>
<context>
    <name>Adj_CurvesUIClass</name>
    <message>
        <source>Auto</source>
        <translation>Automatico</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Canale</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Opzioni...</translation>
    </message>
    <message>
        <source>Sample in image to set black point</source>
        <translation>Fai clic nell'immagine per impostare il punto di nero</translation>
    </message>
    <message>
        <source>Sample in image to set gray point</source>
        <translation>Fai clic nell'immagine per impostare il punto di grigio</translation>
    </message>
    <message>
        <source>Sample in image to set white point</source>
        <translation>Fai clic nell'immagine per impostare il punto di bianco</translation>
    </message>
    <message>
        <source>Spline Mode</source>
        <translation>Modalità punti</translation>
    </message>
    <message>
        <source>Pen Mode</source>
        <translation>Modalità matita</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Smussa</translation>
    </message>
    <message>
        <source>Sample in image to add curve point</source>
        <translation>Fai clic nell'immagine per aggiungere un punto alla curva</translation>
    </message>
</context>
<context>
    <name>Adj_ExposureUIClass</name>
    <message>
        <source>Exposure</source>
        <translation>Esposizione</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Scostamento</translation>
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
        <translation>Colora</translation>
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
        <translation>Esporta LUT</translation>
    </message>
    <message>
        <source>Import LUT</source>
        <translation>Importa LUT</translation>
    </message>
    <message>
        <source>Delete LUT</source>
        <translation>Elimina LUT</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crea</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Interpolation method</source>
        <translation>Metodo di interpolazione</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Metodo</translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation>Trilineare</translation>
    </message>
    <message>
        <source>Tetrahedral</source>
        <translation>Tetraedrica</translation>
    </message>
</context>
<context>
    <name>Adj_LevelsUIClass</name>
    <message>
        <source>Auto</source>
        <translation>Automatico</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Canale</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Opzioni...</translation>
    </message>
    <message>
        <source>Sample in image to set black point</source>
        <translation>Fai clic nell'immagine per impostare il punto di nero</translation>
    </message>
    <message>
        <source>Sample in image to set gray point</source>
        <translation>Fai clic nell'immagine per impostare il punto di grigio</translation>
    </message>
    <message>
        <source>Sample in image to set white point</source>
        <translation>Fai clic nell'immagine per impostare il punto di bianco</translation>
    </message>
    <message>
        <source>Input levels</source>
        <translation>Livelli di input</translation>
    </message>
    <message>
        <source>Output levels</source>
        <translation>Livelli di output</translation>
    </message>
</context>
<context>
    <name>Adj_PosterizeUIClass</name>
    <message>
        <source>Levels</source>
        <translation>Livelli</translation>
    </message>
</context>
<context>
    <name>Adj_ThresholdUIClass</name>
    <message>
        <source>Threshold</source>
        <translation>Soglia</translation>
    </message>
</context>
<context>
    <name>Adj_VibranceSaturationUIClass</name>
    <message>
        <source>Vibrance</source>
        <translation>Vividezza</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturazione</translation>
    </message>
</context>
<context>
    <name>ColorBalance</name>
    <message>
        <source>Shadows</source>
        <translation>Ombre</translation>
    </message>
    <message>
        <source>Midtones</source>
        <translation>Mezzitoni</translation>
    </message>
    <message>
        <source>Highlights</source>
        <translation>Luci</translation>
    </message>
    <message>
        <source>Preserve Luminocity</source>
        <translation>Mantieni luminosità</translation>
    </message>
    <message>
        <source>Cyan Red</source>
        <translation>Ciano – Rosso</translation>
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
        <translation>Blu – Giallo</translation>
    </message>
    <message>
        <source>Yellow Blue</source>
        <translation>Giallo – Blu</translation>
    </message>
</context>
<context>
    <name>ColorOverlayUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Metodo di fusione</translation>
    </message>
    <message>
        <source>Color Overlay</source>
        <translation>Sovrapposizione colore</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Colore&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Fai clic sul riquadro per scegliere il colore.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
</context>
<context>
    <name>ColorStrokeUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Metodo di fusione</translation>
    </message>
    <message>
        <source>Color Stroke</source>
        <translation>Traccia colore</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Colore&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Fai clic sul riquadro per scegliere il colore.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Ammorbidisci</translation>
    </message>
</context>
<context>
    <name>DropShadowUIClass</name>
    <message>
        <source>Angle</source>
        <translation>Angolo</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Metodo di fusione</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Colore&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Fai clic sul riquadro per scegliere il colore.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distanza</translation>
    </message>
    <message>
        <source>Drop Shadow</source>
        <translation>Ombra esterna</translation>
    </message>
    <message>
        <source>Layer Knocks Out</source>
        <translation>Il livello buca l'ombra esterna</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Estensione</translation>
    </message>
</context>
<context>
    <name>EmbossUIClass</name>
    <message>
        <source>Up</source>
        <translation>Su</translation>
    </message>
    <message>
        <source>Layer appears to extrude</source>
        <translation>Il livello sembra sporgere</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Giù</translation>
    </message>
    <message>
        <source>Layer appears to recede</source>
        <translation>Il livello sembra rientrare</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>Rilievo</translation>
    </message>
    <message>
        <source>Highlight Mode</source>
        <translation>Metodo luci</translation>
    </message>
    <message>
        <source>Highlight Opacity</source>
        <translation>Opacità luci</translation>
    </message>
    <message>
        <source>Shadow Mode</source>
        <translation>Metodo ombre</translation>
    </message>
    <message>
        <source>Shadow Opacity</source>
        <translation>Opacità ombre</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Colore&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Fai clic sul riquadro per scegliere il colore.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Altitudine</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angolo</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Bordo</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Profondità</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direzione</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Ammorbidisci</translation>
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
        <translation>Modello colore</translation>
    </message>
    <message>
        <source>Roughness</source>
        <translation>Ruvidità</translation>
    </message>
    <message>
        <source>Random Seed</source>
        <translation>Seme casuale</translation>
    </message>
    <message>
        <source>Dithering</source>
        <translation>Dithering</translation>
    </message>
    <message>
        <source>Add transparency</source>
        <translation>Aggiungi trasparenza</translation>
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
        <translation>Morbidezza</translation>
    </message>
    <message>
        <source>Use alpha gradient</source>
        <translation>Usa sfumatura alfa</translation>
    </message>
</context>
<context>
    <name>InnerGlowUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Metodo di fusione</translation>
    </message>
    <message>
        <source>Choke</source>
        <translation>Riduci</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Colore&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Fai clic sul riquadro per scegliere il colore.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Inner Glow</source>
        <translation>Bagliore interno</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Intervallo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
</context>
<context>
    <name>InnerShadowUIClass</name>
    <message>
        <source>Angle</source>
        <translation>Angolo</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Metodo di fusione</translation>
    </message>
    <message>
        <source>Choke</source>
        <translation>Riduci</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Colore&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Fai clic sul riquadro per scegliere il colore.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distanza</translation>
    </message>
    <message>
        <source>Inner Shadow</source>
        <translation>Ombra interna</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
</context>
<context>
    <name>LUT</name>
    <message>
        <source>Choose 3DLUT file</source>
        <translation>Scegli un file LUT 3D</translation>
    </message>
</context>
<context>
    <name>OuterGlowUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Metodo di fusione</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Colore&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Fai clic sul riquadro per scegliere il colore.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Outer Glow</source>
        <translation>Bagliore esterno</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Intervallo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Estensione</translation>
    </message>
</context>
<context>
    <name>SatinUIClass</name>
    <message>
        <source>Angle</source>
        <translation>Angolo</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Metodo di fusione</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Colore&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Fai clic sul riquadro per scegliere il colore.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distanza</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Inverti</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Satin</source>
        <translation>Satinatura</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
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
        <translation>Grigio</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rosso</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blu</translation>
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
        <translation>Giallo</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Nero</translation>
    </message>
</context>
</TS>
