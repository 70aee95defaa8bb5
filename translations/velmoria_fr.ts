<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CombinerUIClass</name>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Mode de fusion</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Opacité du fond</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Couches</translation>
    </message>
    <message>
        <source>Blend If</source>
        <translation>Fusion si</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>Ce calque</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>Calque sous-jacent</translation>
    </message>
</context>
<context>
    <name>EvalProgressBar</name>
    <message>
        <source>Cancel</source>
        <comment>progress bar button</comment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Stop</source>
        <comment>progress bar button</comment>
        <translation>Arrêter</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Enregistrer...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimer...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;help...</source>
        <translation>&amp;aide...</translation>
    </message>
    <message>
        <source>ZORPA web-site</source>
        <translation>Site web ZORPA</translation>
    </message>
    <message>
        <source>About ZORPA</source>
        <translation>À propos de ZORPA</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Préférences...</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Exécuter</translation>
    </message>
    <message>
        <source>%1 home page...</source>
        <translation>Page d'accueil %1...</translation>
    </message>
    <message>
        <source>Batch processing...</source>
        <translation>Traitement par lots...</translation>
    </message>
</context>
<context>
    <name>MacMenuBar</name>
    <message>
        <source>Load preset...</source>
        <translation>Charger un préréglage...</translation>
    </message>
    <message>
        <source>Save preset...</source>
        <translation>Enregistrer le préréglage...</translation>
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
        <translation>Charger les paramètres de l'effet depuis un fichier de préréglages</translation>
    </message>
    <message>
        <source>BTN_LOAD_PRESET_HINT</source>
        <translation>Charge les paramètres de l'effet courant depuis un fichier de préréglages.</translation>
    </message>
    <message>
        <source>Save the current frame parameters into preset file</source>
        <translation>Enregistrer les paramètres de l'effet dans un fichier de préréglages</translation>
    </message>
    <message>
        <source>BTN_SAVE_PRESET_HINT</source>
        <translation>Enregistre les paramètres courants de l'effet dans un fichier de préréglages.</translation>
    </message>
    <message>
        <source>Show Stroke</source>
        <translation>Afficher le tracé</translation>
    </message>
    <message>
        <source>BTN_SHOWSTROKES_HINT</source>
        <translation>Affiche ou masque les tracés du crayon dessinés sur l'image.</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Exécuter</translation>
    </message>
    <message>
        <source>btnRun HINT</source>
        <translation>Applique l'effet courant à l'image.</translation>
    </message>
    <message>
        <source>Frame Pack Manager</source>
        <translation>Gestionnaire de packs de cadres</translation>
    </message>
    <message>
        <source>Excluded Stroke</source>
        <translation>Tracé exclu</translation>
    </message>
    <message>
        <source>BTN_MASK_REDPEN_HINT</source>
        <translation>Crayon de masque : peignez les parties de l'image que l'effet doit laisser de côté. Clic droit sur l'image pour la taille, la couleur et l'opacité du crayon.</translation>
    </message>
    <message>
        <source>Pencil Eraser</source>
        <translation>Gomme</translation>
    </message>
    <message>
        <source>BTN_ERASETOOL_HINT</source>
        <translation>Gomme : efface les tracés du crayon de masque. Clic droit sur l'image pour la taille de la gomme.</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Après</translation>
    </message>
    <message>
        <source>page_Rod Combo Categories Hint</source>
        <translation>Choisit le groupe d'effets : cadres ou effets.</translation>
    </message>
    <message>
        <source>page_Rod Combo Tools Hint</source>
        <translation>Choisit l'effet du groupe choisi.</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>Les préréglages de l'effet courant ; en choisir un applique ses paramètres.</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>Enregistre les paramètres courants comme préréglage sous le nom de votre choix.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>Supprime le préréglage choisi.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>Rétablit les paramètres du préréglage choisi.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothèque</translation>
    </message>
    <message>
        <source>Flip Texture Vertical</source>
        <translation>Retourner la texture verticalement</translation>
    </message>
    <message>
        <source>classic Flip Texture Vertical Hint</source>
        <translation>Retourne la texture du cadre de haut en bas.</translation>
    </message>
    <message>
        <source>Mirror Texture to Align</source>
        <translation>Refléter la texture pour l'aligner</translation>
    </message>
    <message>
        <source>classic Mirror Texture to Align Hint</source>
        <translation>Reflète la texture pour que ses morceaux se rejoignent sans raccord aux coins.</translation>
    </message>
    <message>
        <source>Average Brightness</source>
        <translation>Luminosité moyenne</translation>
    </message>
    <message>
        <source>classic Average Brightness Hint</source>
        <translation>Égalise la luminosité de la texture le long du cadre.</translation>
    </message>
    <message>
        <source>classic Rotate90 Hint</source>
        <translation>Tourne la texture de 90 degrés.</translation>
    </message>
    <message>
        <source>Rotate 90°</source>
        <translation>Tourner 90°</translation>
    </message>
    <message>
        <source>classic Panel Texture Hint</source>
        <translation>La texture du cadre : choisissez-en une dans la bibliothèque ou chargez un fichier image.</translation>
    </message>
    <message>
        <source>classic Frame Width Hint</source>
        <translation>Largeur du cadre.</translation>
    </message>
    <message>
        <source>Frame Width</source>
        <translation>Largeur du cadre</translation>
    </message>
    <message>
        <source>classic Texture Brightness Hint</source>
        <translation>Luminosité de la texture du cadre.</translation>
    </message>
    <message>
        <source>Texture Brightness</source>
        <translation>Lumin. texture</translation>
    </message>
    <message>
        <source>classic Outer Placing Hint</source>
        <translation>Place le cadre autour de l'image au lieu de ses bords ; l'image s'agrandit.</translation>
    </message>
    <message>
        <source>Outer Placing</source>
        <translation>Placement extérieur</translation>
    </message>
    <message>
        <source>classic Scale Image to Frame Hint</source>
        <translation>Réduit l'image pour qu'elle tienne entière dans le cadre.</translation>
    </message>
    <message>
        <source>Scale Image to Frame</source>
        <translation>Adapter l'image au cadre</translation>
    </message>
    <message>
        <source>classic 3D Use3D Hint</source>
        <translation>Donne au cadre un aspect biseauté, en relief.</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>classic 3D Light Hint</source>
        <translation>Direction de la lumière qui tombe sur le biseau.</translation>
    </message>
    <message>
        <source>classic 3D Contrast Hint</source>
        <translation>Contraste de lumière et d'ombre sur le biseau.</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contr.</translation>
    </message>
    <message>
        <source>classic 3D Convexity Hint</source>
        <translation>Degré d'arrondi de la surface du cadre.</translation>
    </message>
    <message>
        <source>Surface Convexity</source>
        <translation>Convexité</translation>
    </message>
    <message>
        <source>classic 3D BevelWidth Hint</source>
        <translation>Largeur du bord biseauté.</translation>
    </message>
    <message>
        <source>Bevel Width</source>
        <translation>Biseau</translation>
    </message>
    <message>
        <source>page_Object Flip Texture Vertical Hint</source>
        <translation>Retourne le motif de haut en bas.</translation>
    </message>
    <message>
        <source>Flip Texture Horizontal</source>
        <translation>Retourner la texture horizontalement</translation>
    </message>
    <message>
        <source>page_Object Flip Texture Horizontal Hint</source>
        <translation>Retourne le motif de gauche à droite.</translation>
    </message>
    <message>
        <source>Tumble Texture in Corners</source>
        <translation>Basculer la texture dans les coins</translation>
    </message>
    <message>
        <source>page_Object Tumble Texture in Corner Hint</source>
        <translation>Tourne les morceaux du motif dans les coins.</translation>
    </message>
    <message>
        <source>Tumble Texture</source>
        <translation>Basculer la texture</translation>
    </message>
    <message>
        <source>page_Object Tumble TextureHint</source>
        <translation>Tourne les morceaux du motif le long des côtés.</translation>
    </message>
    <message>
        <source>page_Object Panel Texture Hint</source>
        <translation>Le motif du cadre : choisissez-en un dans la bibliothèque ou chargez un fichier image.</translation>
    </message>
    <message>
        <source>page_Object Frame Width Hint</source>
        <translation>Largeur du cadre.</translation>
    </message>
    <message>
        <source>page_Object Texture Brightness Hint</source>
        <translation>Luminosité du motif.</translation>
    </message>
    <message>
        <source>page_Object Scale Image to Frame Hint</source>
        <translation>Réduit l'image pour qu'elle tienne entière dans le cadre.</translation>
    </message>
    <message>
        <source>page_Object Transparent Hint</source>
        <translation>Laisse transparents les espaces entre les morceaux du motif.</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>page_Object Frame Color Hint</source>
        <translation>Couleur des espaces entre les morceaux du motif.</translation>
    </message>
    <message>
        <source>Frame Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>page_Object</source>
        <translation>Cliquez pour choisir la couleur.</translation>
    </message>
    <message>
        <source>page_Object Random Texture Hint</source>
        <translation>Place les morceaux du motif au hasard.</translation>
    </message>
    <message>
        <source>Random Texture</source>
        <translation>Aléatoire</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>page_Object Random Seed Hint</source>
        <translation>Valeur de départ du placement aléatoire ; une autre valeur donne une autre disposition.</translation>
    </message>
    <message>
        <source>Random Seed</source>
        <translation>Graine aléatoire</translation>
    </message>
    <message>
        <source>page_Stroke Frame Color Hint</source>
        <translation>Couleur des coups de pinceau.</translation>
    </message>
    <message>
        <source>page_Stroke MainColor hint</source>
        <translation>Cliquez pour choisir la couleur des traits.</translation>
    </message>
    <message>
        <source>page_Stroke Transparent Hint</source>
        <translation>Rend le cadre transparent au lieu de coloré.</translation>
    </message>
    <message>
        <source>page_Stroke Frame Width Hint</source>
        <translation>Largeur du cadre.</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Width Hint</source>
        <translation>Largeur de chaque trait.</translation>
    </message>
    <message>
        <source>Stroke Width</source>
        <translation>Largeur du trait</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Count Hint</source>
        <translation>Nombre de traits.</translation>
    </message>
    <message>
        <source>Stroke Count</source>
        <translation>Nombre de traits</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Length Hint</source>
        <translation>Longueur des traits.</translation>
    </message>
    <message>
        <source>Stroke Length</source>
        <translation>Longueur du trait</translation>
    </message>
    <message>
        <source>page_Stroke Randon Seed Hint</source>
        <translation>Valeur de départ des traits aléatoires ; une autre valeur donne un autre cadre.</translation>
    </message>
    <message>
        <source>page_RStroke Frame Color Hint</source>
        <translation>Couleur du cadre rayé.</translation>
    </message>
    <message>
        <source>page_RStroke MainColor Hint</source>
        <translation>Cliquez pour choisir la couleur du cadre.</translation>
    </message>
    <message>
        <source>page_RStroke Transparent Hint</source>
        <translation>Rend le cadre transparent au lieu de coloré.</translation>
    </message>
    <message>
        <source>page_RStroke Frame Width Hint</source>
        <translation>Largeur du cadre.</translation>
    </message>
    <message>
        <source>page_RStroke Border Width Hint</source>
        <translation>Largeur de la bordure unie à l'intérieur des rayures.</translation>
    </message>
    <message>
        <source>Border Width</source>
        <translation>Largeur du bord</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Width hint</source>
        <translation>Largeur de chaque rayure.</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Count Hint</source>
        <translation>Nombre de rayures.</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Length Hint</source>
        <translation>Longueur des rayures.</translation>
    </message>
    <message>
        <source>page_RStroke Random Seed Hint</source>
        <translation>Valeur de départ des rayures aléatoires ; une autre valeur donne un autre cadre.</translation>
    </message>
    <message>
        <source>page_Corner BackGround Color Hint</source>
        <translation>Couleur visible sous la page cornée.</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Couleur de fond</translation>
    </message>
    <message>
        <source>page_Corner MainColorBase Hint</source>
        <translation>Cliquez pour choisir la couleur de fond.</translation>
    </message>
    <message>
        <source>page_Corner Transparent Hint</source>
        <translation>Laisse le fond sous la page cornée transparent.</translation>
    </message>
    <message>
        <source>page_Corner Curl Color Hint</source>
        <translation>Couleur du revers de la page cornée.</translation>
    </message>
    <message>
        <source>Curl Color</source>
        <translation>Couleur du revers</translation>
    </message>
    <message>
        <source>page_Corner cornerColorSide hint</source>
        <translation>Cliquez pour choisir la couleur du revers.</translation>
    </message>
    <message>
        <source>page_Corner Torsion Hint</source>
        <translation>Serrage de l'enroulement de la page.</translation>
    </message>
    <message>
        <source>Torsion</source>
        <translation>Torsion</translation>
    </message>
    <message>
        <source>page_Corner Obliquity hint</source>
        <translation>Angle de la ligne de pli.</translation>
    </message>
    <message>
        <source>Obliquity</source>
        <translation>Obliquité</translation>
    </message>
    <message>
        <source>page_Corner cornerSloppin hint</source>
        <translation>Faites glisser pour régler la direction et la taille du coin.</translation>
    </message>
    <message>
        <source>page_Corner Gradient Hint</source>
        <translation>Intensité de l'ombrage sur l'enroulement.</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Dégradé</translation>
    </message>
    <message>
        <source>page_Square Transparent Hint</source>
        <translation>Laisse transparent l'espace entre les carrés.</translation>
    </message>
    <message>
        <source>page_Square Color Gradient Hint</source>
        <translation>Atténuation des couleurs des carrés vers l'image.</translation>
    </message>
    <message>
        <source>Color Gradient</source>
        <translation>Dégradé de couleur</translation>
    </message>
    <message>
        <source>page_Square Outer Frame Hint</source>
        <translation>Les carrés du cadre extérieur.</translation>
    </message>
    <message>
        <source>Outer Frame</source>
        <translation>Cadre extérieur</translation>
    </message>
    <message>
        <source>page_Square Square Color Hint</source>
        <translation>Couleur des carrés.</translation>
    </message>
    <message>
        <source>Square Color</source>
        <translation>Couleur des carrés</translation>
    </message>
    <message>
        <source>page_Square Main Color Hint</source>
        <translation>Cliquez pour choisir la couleur des carrés extérieurs.</translation>
    </message>
    <message>
        <source>page_Square random Colors Hint</source>
        <translation>Donne des couleurs aléatoires aux carrés extérieurs.</translation>
    </message>
    <message>
        <source>Random Colors</source>
        <translation>Couleurs aléatoires</translation>
    </message>
    <message>
        <source>page_Square Outer Frame Width Hint</source>
        <translation>Largeur du cadre extérieur.</translation>
    </message>
    <message>
        <source>Outer Frame Width</source>
        <translation>Larg. extérieure</translation>
    </message>
    <message>
        <source>page_Square Square Cont Hint</source>
        <translation>Nombre de carrés du cadre extérieur.</translation>
    </message>
    <message>
        <source>Square Count</source>
        <translation>Nombre de carrés</translation>
    </message>
    <message>
        <source>page_Square Inner Frame Hint</source>
        <translation>Les carrés du cadre intérieur.</translation>
    </message>
    <message>
        <source>Inner Frame</source>
        <translation>Cadre intérieur</translation>
    </message>
    <message>
        <source>page_Square Squarw Color Hint</source>
        <translation>Couleur des carrés intérieurs.</translation>
    </message>
    <message>
        <source>page_Square Random Colors hint</source>
        <translation>Donne des couleurs aléatoires aux carrés intérieurs.</translation>
    </message>
    <message>
        <source>page_Square Inner Frame Width Hint</source>
        <translation>Largeur du cadre intérieur.</translation>
    </message>
    <message>
        <source>Inner Frame Width</source>
        <translation>Larg. intérieure</translation>
    </message>
    <message>
        <source>page_Square Max Square Count Hint</source>
        <translation>Nombre maximal de carrés du cadre intérieur.</translation>
    </message>
    <message>
        <source>Max Square Count</source>
        <translation>Carrés max.</translation>
    </message>
    <message>
        <source>page_Square Random Seed</source>
        <translation>Valeur de départ des carrés aléatoires ; une autre valeur donne un autre cadre.</translation>
    </message>
    <message>
        <source>page_Torn Frame Color Hint</source>
        <translation>Couleur du cadre déchiré.</translation>
    </message>
    <message>
        <source>page_Torn MainColor Hint</source>
        <translation>Cliquez pour choisir la couleur du cadre.</translation>
    </message>
    <message>
        <source>page_Torn Transparent Hint</source>
        <translation>Rend le cadre transparent au lieu de coloré.</translation>
    </message>
    <message>
        <source>page_Torn Frame Width Hint</source>
        <translation>Largeur du cadre.</translation>
    </message>
    <message>
        <source>page_Torn Merge Level Hint</source>
        <translation>Fondu du bord déchiré dans l'image.</translation>
    </message>
    <message>
        <source>Merge Level</source>
        <translation>Niveau de fusion</translation>
    </message>
    <message>
        <source>page_Torn Random Seed Hint</source>
        <translation>Valeur de départ du bord aléatoire ; une autre valeur donne un autre bord.</translation>
    </message>
    <message>
        <source>page_Torn EdgeColor Hint</source>
        <translation>Couleur de la ligne du bord déchiré.</translation>
    </message>
    <message>
        <source>Edge Color</source>
        <translation>Couleur du bord</translation>
    </message>
    <message>
        <source>page_Torn EdgeColor Apply Hint</source>
        <translation>Intensité de la couleur du bord.</translation>
    </message>
    <message>
        <source>Edge Color Apply</source>
        <translation>Appliquer au bord</translation>
    </message>
    <message>
        <source>page_Rod Frame Color hint</source>
        <translation>Couleur du cadre pulvérisé.</translation>
    </message>
    <message>
        <source>page_Rod Main Color Hint</source>
        <translation>Cliquez pour choisir la couleur du spray.</translation>
    </message>
    <message>
        <source>page_Rod Transparent hint</source>
        <translation>Rend le cadre transparent au lieu de coloré.</translation>
    </message>
    <message>
        <source>page_Rod Frame Width Hint</source>
        <translation>Largeur du cadre.</translation>
    </message>
    <message>
        <source>page_Rod Density Hint</source>
        <translation>Densité du spray.</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Densité</translation>
    </message>
    <message>
        <source>page_Rod Random Seed Hint</source>
        <translation>Valeur de départ du spray aléatoire ; une autre valeur donne un autre cadre.</translation>
    </message>
    <message>
        <source>Max Size X</source>
        <translation>Taille max. X</translation>
    </message>
    <message>
        <source>Max Size Y</source>
        <translation>Taille max. Y</translation>
    </message>
    <message>
        <source>Reverse Stroke</source>
        <translation>Inverser le tracé</translation>
    </message>
    <message>
        <source>page_Soft frame color hint</source>
        <translation>Couleur du cadre.</translation>
    </message>
    <message>
        <source>page_Soft main color hint</source>
        <translation>Cliquez pour choisir la couleur du cadre.</translation>
    </message>
    <message>
        <source>page_Soft transparent hint</source>
        <translation>Rend le cadre transparent au lieu de coloré.</translation>
    </message>
    <message>
        <source>page_Soft frame width hint</source>
        <translation>Largeur du cadre.</translation>
    </message>
    <message>
        <source>page_Soft frame Type hint</source>
        <translation>La forme du cadre artistique.</translation>
    </message>
    <message>
        <source>Frame Type</source>
        <translation>Type de cadre</translation>
    </message>
    <message>
        <source>page_Soft softTypeCombo Hint</source>
        <translation>Choisit la forme du cadre artistique.</translation>
    </message>
    <message>
        <source>page_Soft Inverse gradient Hint</source>
        <translation>Inverse le sens du dégradé.</translation>
    </message>
    <message>
        <source>Inverse Gradient</source>
        <translation>Inverser le dégradé</translation>
    </message>
    <message>
        <source>page_Soft SubFrame Count</source>
        <translation>Nombre de cadres intérieurs.</translation>
    </message>
    <message>
        <source>SubFrame Count</source>
        <translation>Nombre de sous-cadres</translation>
    </message>
    <message>
        <source>page_Soft Circle Radius Hint</source>
        <translation>Rayon des cercles du cadre.</translation>
    </message>
    <message>
        <source>Circle Radius</source>
        <translation>Rayon du cercle</translation>
    </message>
    <message>
        <source>iceSymmetric_HINT</source>
        <translation>Fait pousser le givre de la même façon sur les côtés opposés.</translation>
    </message>
    <message>
        <source>Symmetric</source>
        <translation>Symétrique</translation>
    </message>
    <message>
        <source>page_Ice Frame Color Hint</source>
        <translation>Couleur de la glace.</translation>
    </message>
    <message>
        <source>Ice Color</source>
        <translation>Couleur de la glace</translation>
    </message>
    <message>
        <source>page_Ice</source>
        <translation>Cliquez pour choisir la couleur de la glace.</translation>
    </message>
    <message>
        <source>iceWidth_HINT</source>
        <translation>Largeur de la bordure givrée.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Pattern_HINT</source>
        <translation>Finesse du motif de glace.</translation>
    </message>
    <message>
        <source>Ice</source>
        <translation>Glace</translation>
    </message>
    <message>
        <source>Dissolving_HINT</source>
        <translation>Fondu de la glace dans l'image.</translation>
    </message>
    <message>
        <source>Dissolving</source>
        <translation>Dissolution</translation>
    </message>
    <message>
        <source>iceDensity_HINT</source>
        <translation>Densité des cristaux de glace.</translation>
    </message>
    <message>
        <source>Ice Density</source>
        <translation>Densité de la glace</translation>
    </message>
    <message>
        <source>Voluminosity_HINT</source>
        <translation>Profondeur de l'ombre qui donne de l'épaisseur à la glace.</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Ombre</translation>
    </message>
    <message>
        <source>Homogeneity_HINT</source>
        <translation>Régularité de la couche de glace.</translation>
    </message>
    <message>
        <source>Homogeneity</source>
        <translation>Homogénéité</translation>
    </message>
    <message>
        <source>iceSeed_HINT</source>
        <translation>Valeur de départ du motif de glace aléatoire ; une autre valeur donne un autre motif.</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Cadre</translation>
    </message>
    <message>
        <source>page_Blur Frame Width Hint</source>
        <translation>Largeur du cadre flou.</translation>
    </message>
    <message>
        <source>page_Blur blurRadius Hint</source>
        <translation>Intensité du flou dans le cadre.</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Flou</translation>
    </message>
    <message>
        <source>page_Blur Frame Color Hint</source>
        <translation>Couleur posée sur le cadre flou.</translation>
    </message>
    <message>
        <source>Overlay Color</source>
        <translation>Couleur superposée</translation>
    </message>
    <message>
        <source>page_Blur</source>
        <translation>Cliquez pour choisir la couleur.</translation>
    </message>
    <message>
        <source>page_Blur Opacity Hint</source>
        <translation>Opacité de la couleur de superposition.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Boundary Line</source>
        <translation>Ligne de bordure</translation>
    </message>
    <message>
        <source>page_Blur Line Color Hint</source>
        <translation>Couleur de la ligne entre le cadre et l'image.</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>page_Blur Line Width Hint</source>
        <translation>Largeur de la ligne de bordure en pixels.</translation>
    </message>
    <message>
        <source>Width in pixels</source>
        <translation>Largeur en pixels</translation>
    </message>
    <message>
        <source>page_Blur No Scale Hint</source>
        <translation>Conserve la taille de l'image.</translation>
    </message>
    <message>
        <source>No Scale</source>
        <translation>Sans mise à l'échelle</translation>
    </message>
    <message>
        <source>page_Blur Keep Image Hint</source>
        <translation>Adapte l'image au cadre en conservant ses proportions.</translation>
    </message>
    <message>
        <source>Keep Image Ratio</source>
        <translation>Proportions de l'image</translation>
    </message>
    <message>
        <source>page_Blur Keep Border Hint</source>
        <translation>Adapte l'image pour que la bordure conserve ses proportions.</translation>
    </message>
    <message>
        <source>Keep Border Ratio</source>
        <translation>Proportions du bord</translation>
    </message>
    <message>
        <source>Inner Image Shift</source>
        <translation>Décalage de l'image intérieure</translation>
    </message>
    <message>
        <source>page_Blur Shift Horiz Hint</source>
        <translation>Déplace l'image intérieure vers la gauche ou la droite.</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>page_Blur Shift Vert Hint</source>
        <translation>Déplace l'image intérieure vers le haut ou le bas.</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Texture Area</source>
        <translation>Zone de texture</translation>
    </message>
    <message>
        <source>page_Face Texture Scale Hint</source>
        <translation>Taille de la texture sur l'image.</translation>
    </message>
    <message>
        <source>Texture Scale</source>
        <translation>Échelle de la texture</translation>
    </message>
    <message>
        <source>page_Face Texture Hint</source>
        <translation>La texture : choisissez-en une dans la bibliothèque ou chargez un fichier image.</translation>
    </message>
    <message>
        <source>page_Face Simple Mosaic</source>
        <translation>Répète la texture côte à côte.</translation>
    </message>
    <message>
        <source>Simple Mosaic</source>
        <translation>Mosaïque</translation>
    </message>
    <message>
        <source>page_Face Mirror Mosaic</source>
        <translation>Répète la texture en miroir, sans raccord visible.</translation>
    </message>
    <message>
        <source>Mirror Mosaic</source>
        <translation>Miroir</translation>
    </message>
    <message>
        <source>page_Face Texture Generation</source>
        <translation>Crée une texture sans raccord à partir de celle choisie.</translation>
    </message>
    <message>
        <source>Texture Generation</source>
        <translation>Générer texture</translation>
    </message>
    <message>
        <source>Underlayer</source>
        <translation>Sous-couche</translation>
    </message>
    <message>
        <source>page_Face facePointS hint</source>
        <translation>Direction de la lumière sur le relief de la texture.</translation>
    </message>
    <message>
        <source>page_Face Brightness Hint</source>
        <translation>Luminosité de la sous-couche.</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>page_Face Contrast Hint</source>
        <translation>Contraste du relief de la texture.</translation>
    </message>
    <message>
        <source>Contrast </source>
        <translation>Contr.</translation>
    </message>
    <message>
        <source>page_Face Contrast Degree Hint</source>
        <translation>Rapidité de la montée du contraste.</translation>
    </message>
    <message>
        <source>Contrast Degree</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>faceDistortian_2_HINT</source>
        <translation>Déformation de l'image par le relief de la texture.</translation>
    </message>
    <message>
        <source>Distortian</source>
        <translation>Distorsion</translation>
    </message>
    <message>
        <source>HINT Colors</source>
        <comment>page Glamour</comment>
        <translation>Les couleurs de l'éclat glamour ; cliquez sur l'une pour la changer.</translation>
    </message>
    <message>
        <source>Colors</source>
        <comment>page Glamour</comment>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Parameters</source>
        <comment>page Glamour</comment>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>HINT Threshold</source>
        <comment>page Glamour</comment>
        <translation>Luminosité à partir de laquelle l'éclat commence.</translation>
    </message>
    <message>
        <source>Threshold</source>
        <comment>Portreiture</comment>
        <translation>Seuil</translation>
    </message>
    <message>
        <source>HINT Smoothness</source>
        <comment>page Glamour</comment>
        <translation>Douceur du lissage de l'image.</translation>
    </message>
    <message>
        <source>Smoothness</source>
        <comment>page Glamour</comment>
        <translation>Lissage</translation>
    </message>
    <message>
        <source>Color Mixer</source>
        <translation>Mélangeur de couleurs</translation>
    </message>
    <message>
        <source>Color Mixer HINT</source>
        <comment>page Color Mixer</comment>
        <translation>Mélange les couches de couleur dans l'image en niveaux de gris.</translation>
    </message>
    <message>
        <source>Tint</source>
        <translation>Teinte</translation>
    </message>
    <message>
        <source>Tint HINT</source>
        <comment>page Color Mixer</comment>
        <translation>Teinte et intensité de la teinte posée sur l'image en niveaux de gris.</translation>
    </message>
    <message>
        <source>BW_PARAM_HINT</source>
        <comment>Black and White</comment>
        <translation>Intensité globale de la conversion.</translation>
    </message>
    <message>
        <source>Param</source>
        <comment>Black and White</comment>
        <translation>Paramètre</translation>
    </message>
    <message>
        <source>Color Shifter HINT</source>
        <comment>page ColorShift</comment>
        <translation>Choisissez une plage de couleurs et faites glisser pour décaler sa teinte.</translation>
    </message>
    <message>
        <source>All Colors</source>
        <translation>Toutes les couleurs</translation>
    </message>
    <message>
        <source>Saturation HINT</source>
        <comment>page ColorShift</comment>
        <translation>Saturation des couleurs décalées.</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Lightness HINT</source>
        <comment>page ColorShift</comment>
        <translation>Luminosité des couleurs décalées.</translation>
    </message>
    <message>
        <source>Lightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Matrix Red HINT</source>
        <translation>Part de chaque couche dans la couche rouge.</translation>
    </message>
    <message>
        <source>Red</source>
        <comment>page Matrix</comment>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Matrix Green HINT</source>
        <translation>Part de chaque couche dans la couche verte.</translation>
    </message>
    <message>
        <source>Green</source>
        <comment>page Matrix</comment>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Matrix Blue HINT</source>
        <translation>Part de chaque couche dans la couche bleue.</translation>
    </message>
    <message>
        <source>Blue</source>
        <comment>page Matrix</comment>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Colors</source>
        <comment>page_TwoKeys</comment>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>HINT Black</source>
        <comment>page_TwoKeys</comment>
        <translation>La couleur que prennent les tons sombres de l'image.</translation>
    </message>
    <message>
        <source>Black</source>
        <comment>page_TwoKeys</comment>
        <translation>Noir</translation>
    </message>
    <message>
        <source>HINT White</source>
        <comment>page_TwoKeys</comment>
        <translation>La couleur que prennent les tons clairs de l'image.</translation>
    </message>
    <message>
        <source>White</source>
        <comment>page_TwoKeys</comment>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Halftone_Posterize_HINT</source>
        <translation>Nombre de niveaux de ton avant la trame.</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Postériser</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grille</translation>
    </message>
    <message>
        <source>HT_Pattern</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>Halftone_Step_HINT</source>
        <translation>Distance entre les points de trame.</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Pas</translation>
    </message>
    <message>
        <source>Halftone_Size_HINT</source>
        <translation>Taille des points de trame.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Halftone_Brightness_HINT</source>
        <translation>Luminosité du résultat.</translation>
    </message>
    <message>
        <source>Halftone_Color_HINT</source>
        <translation>Imprime tous les points dans une couleur fixe.</translation>
    </message>
    <message>
        <source>Fixed Color</source>
        <translation>Couleur fixe</translation>
    </message>
    <message>
        <source>halftoneColorPad_HINT</source>
        <translation>Cliquez pour choisir la couleur des points.</translation>
    </message>
    <message>
        <source>Partout</source>
        <translation>Passe-partout</translation>
    </message>
    <message>
        <source>partoutFrameWidth_HINT</source>
        <translation>Largeur du passe-partout autour de l'image.</translation>
    </message>
    <message>
        <source>Frame Width Partout</source>
        <translation>Largeur du passe-partout</translation>
    </message>
    <message>
        <source>partoutFrameColor_HINT</source>
        <translation>Cliquez pour choisir la couleur du passe-partout.</translation>
    </message>
    <message>
        <source>partoutShearWidth_HINT</source>
        <translation>Largeur de la coupe en biseau du passe-partout.</translation>
    </message>
    <message>
        <source>Shear Width</source>
        <translation>Largeur de la coupe</translation>
    </message>
    <message>
        <source>partoutShearColor_HINT</source>
        <translation>Cliquez pour choisir la couleur de la coupe en biseau.</translation>
    </message>
    <message>
        <source>partoutShearSlope_HINT</source>
        <translation>Si la coupe en biseau descend vers l'extérieur ou vers l'intérieur.</translation>
    </message>
    <message>
        <source>Shear Slope</source>
        <translation>Inclinaison de la coupe</translation>
    </message>
    <message>
        <source>Outside</source>
        <translation>Extérieur</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Intérieur</translation>
    </message>
    <message>
        <source>partoutShadowPlay_HINT</source>
        <translation>Intensité de la lumière et de l'ombre sur la coupe.</translation>
    </message>
    <message>
        <source>Shadow Play</source>
        <translation>Jeu d'ombres</translation>
    </message>
    <message>
        <source>partoutSunPoint_HINT</source>
        <translation>Direction de la lumière qui tombe sur le passe-partout.</translation>
    </message>
    <message>
        <source>partoutCornerSize_HINT</source>
        <translation>Taille des coins coupés de l'ouverture du passe-partout.</translation>
    </message>
    <message>
        <source>Cutting Corners</source>
        <translation>Coins coupés</translation>
    </message>
    <message>
        <source>partoutCornerRounded_HINT</source>
        <translation>Arrondit les coins de l'ouverture du passe-partout.</translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation>Arrondi</translation>
    </message>
    <message>
        <source>partoutCornerFully_HINT</source>
        <translation>Arrondit entièrement les coins.</translation>
    </message>
    <message>
        <source>Fully</source>
        <translation>Entièrement</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Classique</translation>
    </message>
    <message>
        <source>partoutAddClassic_HINT</source>
        <translation>Ajoute un cadre classique texturé autour du passe-partout.</translation>
    </message>
    <message>
        <source>Add Classic Frame</source>
        <translation>Ajouter un cadre classique</translation>
    </message>
    <message>
        <source>vintageFrameColor_HINT</source>
        <translation>Couleur du vignetage.</translation>
    </message>
    <message>
        <source>Frame Color</source>
        <comment>Vintage Frame</comment>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>vintageTransparent_HINT</source>
        <translation>Rend le vignetage transparent au lieu de coloré.</translation>
    </message>
    <message>
        <source>vintageSize_HINT</source>
        <translation>Taille du vignetage.</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>Vintage Frame</comment>
        <translation>Taille</translation>
    </message>
    <message>
        <source>vintageOpacity_HINT</source>
        <translation>Opacité du vignetage.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <comment>Vintage Frame</comment>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>vintageShape_HINT</source>
        <translation>Forme du vignetage, de rond à rectangulaire.</translation>
    </message>
    <message>
        <source>Shape</source>
        <comment>Vintage Frame</comment>
        <translation>Forme</translation>
    </message>
    <message>
        <source>vintageSmooth_HINT</source>
        <translation>Douceur du fondu du vignetage dans l'image.</translation>
    </message>
    <message>
        <source>Smooth Transition</source>
        <comment>Vintage Frame</comment>
        <translation>Transition douce</translation>
    </message>
    <message>
        <source>vintageOffset_HINT</source>
        <translation>Déplace le centre du vignetage.</translation>
    </message>
    <message>
        <source>stripeStripeCount_HINT</source>
        <translation>Nombre de bandes.</translation>
    </message>
    <message>
        <source>Stripe Count</source>
        <translation>Nombre de bandes</translation>
    </message>
    <message>
        <source>stripeStripeSlope_HINT</source>
        <translation>Inclinaison des bandes.</translation>
    </message>
    <message>
        <source>Stripe Slope</source>
        <translation>Inclinaison des bandes</translation>
    </message>
    <message>
        <source>stripeStripeBend_HINT</source>
        <translation>Courbure des bandes.</translation>
    </message>
    <message>
        <source>Stripe Bend</source>
        <translation>Courbure des bandes</translation>
    </message>
    <message>
        <source>stripeStartAlign_HINT</source>
        <translation>Où commence la première bande.</translation>
    </message>
    <message>
        <source>Start Stripe Align</source>
        <translation>Alignement initial</translation>
    </message>
    <message>
        <source>stripeStartWidth_HINT</source>
        <translation>Largeur de la première bande ; cochez la case pour la fixer.</translation>
    </message>
    <message>
        <source>Start Stripe Width</source>
        <translation>Largeur initiale</translation>
    </message>
    <message>
        <source>stripeSplitterWidth_HINT</source>
        <translation>Largeur des lignes entre les bandes.</translation>
    </message>
    <message>
        <source>Splitter Width</source>
        <translation>Largeur du séparateur</translation>
    </message>
    <message>
        <source>stripeSplitterColor_HINT</source>
        <translation>Couleur des lignes entre les bandes.</translation>
    </message>
    <message>
        <source>Splitter Color</source>
        <translation>Couleur du séparateur</translation>
    </message>
    <message>
        <source>To Left</source>
        <translation>À gauche</translation>
    </message>
    <message>
        <source>stripeHueDelta_HINT</source>
        <translation>Changement de teinte d'une bande à l'autre.</translation>
    </message>
    <message>
        <source>Hue (Delta)</source>
        <translation>Teinte (delta)</translation>
    </message>
    <message>
        <source>stripeSatDelta_HINT</source>
        <translation>Changement de saturation d'une bande à l'autre.</translation>
    </message>
    <message>
        <source>Saturation (Delta)</source>
        <translation>Saturation (delta)</translation>
    </message>
    <message>
        <source>stripeLumDelta_HINT</source>
        <translation>Changement de luminance d'une bande à l'autre.</translation>
    </message>
    <message>
        <source>Luminance (Delta)</source>
        <translation>Luminance (delta)</translation>
    </message>
    <message>
        <source>stripeColorize_HINT</source>
        <translation>Teinte les bandes d'une seule couleur.</translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation>Coloriser</translation>
    </message>
    <message>
        <source>stripeColor_HINT</source>
        <translation>Cliquez pour choisir la teinte des bandes.</translation>
    </message>
    <message>
        <source>To Right</source>
        <translation>À droite</translation>
    </message>
    <message>
        <source>RandomShape_HINT</source>
        <translation>Choisit des valeurs aléatoires pour la forme des bandes.</translation>
    </message>
    <message>
        <source>Random Shape</source>
        <comment>Button</comment>
        <translation>Forme aléatoire</translation>
    </message>
    <message>
        <source>RandomColors_HINT</source>
        <translation>Choisit des valeurs aléatoires pour les couleurs des bandes.</translation>
    </message>
    <message>
        <source>Random Colors</source>
        <comment>Button</comment>
        <translation>Couleurs aléatoires</translation>
    </message>
    <message>
        <source>Sundries</source>
        <translation>Divers</translation>
    </message>
    <message>
        <source>Channel Shifts</source>
        <translation>Décalages des couches</translation>
    </message>
    <message>
        <source>Red shift_HINT</source>
        <translation>Décalage de la couche rouge.</translation>
    </message>
    <message>
        <source>Red shift</source>
        <translation>Décalage rouge</translation>
    </message>
    <message>
        <source>Green shift_HINT</source>
        <translation>Décalage de la couche verte.</translation>
    </message>
    <message>
        <source>Green shift</source>
        <translation>Décalage vert</translation>
    </message>
    <message>
        <source>Blue shift_HINT</source>
        <translation>Décalage de la couche bleue.</translation>
    </message>
    <message>
        <source>Blue shift</source>
        <translation>Décalage bleu</translation>
    </message>
    <message>
        <source>Interlacing</source>
        <translation>Entrelacement</translation>
    </message>
    <message>
        <source>Interlacing method_HINT</source>
        <translation>Manière de tracer les lignes d'entrelacement.</translation>
    </message>
    <message>
        <source>Interlacing method</source>
        <translation>Méthode d'entrelacement</translation>
    </message>
    <message>
        <source>Interlacing step_HINT</source>
        <translation>Distance entre les lignes d'entrelacement.</translation>
    </message>
    <message>
        <source>Interlacing step</source>
        <translation>Pas d'entrelacement</translation>
    </message>
    <message>
        <source>Interlacing contrast_HINT</source>
        <translation>Contraste des lignes d'entrelacement.</translation>
    </message>
    <message>
        <source>Interlacing contrast</source>
        <translation>Contraste d'entrelacement</translation>
    </message>
    <message>
        <source>Interlacing opacity_HINT</source>
        <translation>Opacité des lignes d'entrelacement.</translation>
    </message>
    <message>
        <source>Interlacing opacity</source>
        <translation>Opacité d'entrelacement</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Bruit</translation>
    </message>
    <message>
        <source>Noise opacity_HINT</source>
        <translation>Opacité du bruit.</translation>
    </message>
    <message>
        <source>Noise opacity</source>
        <translation>Opacité du bruit</translation>
    </message>
    <message>
        <source>Shift and Stretches</source>
        <translation>Décalages et étirements</translation>
    </message>
    <message>
        <source>Min/Max Height_HINT</source>
        <translation>Hauteur minimale et maximale des blocs décalés.</translation>
    </message>
    <message>
        <source>Min/Max Height</source>
        <translation>Haut. min/max</translation>
    </message>
    <message>
        <source>Min/Max Width_HINT</source>
        <translation>Largeur minimale et maximale des blocs décalés.</translation>
    </message>
    <message>
        <source>Min/Max Width</source>
        <translation>Larg. min/max</translation>
    </message>
    <message>
        <source>Coef Shifts_HINT</source>
        <translation>Intensité des décalages de blocs.</translation>
    </message>
    <message>
        <source>Coef Shifts</source>
        <translation>Coef. décalage</translation>
    </message>
    <message>
        <source>Simple Shifts Density_HINT</source>
        <translation>Nombre de blocs décalés.</translation>
    </message>
    <message>
        <source>Simple Shifts Density</source>
        <translation>Densité simples</translation>
    </message>
    <message>
        <source>Simple Stretches Density_HINT</source>
        <translation>Nombre de blocs étirés.</translation>
    </message>
    <message>
        <source>Simple Stretches Density</source>
        <translation>Densité étirements</translation>
    </message>
    <message>
        <source>Min/Max Stretches_HINT</source>
        <translation>Étirement minimal et maximal des blocs.</translation>
    </message>
    <message>
        <source>Min/Max Stretches</source>
        <translation>Étirem. min/max</translation>
    </message>
    <message>
        <source>Inverse Shifts Density_HINT</source>
        <translation>Nombre de blocs décalés avec des couleurs inversées.</translation>
    </message>
    <message>
        <source>Inverse Shifts Density</source>
        <translation>Densité inverses</translation>
    </message>
    <message>
        <source>Inverse Image_HINT</source>
        <translation>Inverse les couleurs de toute l'image.</translation>
    </message>
    <message>
        <source>Inverse Image</source>
        <translation>Inverser l'image</translation>
    </message>
    <message>
        <source>Random Seed_HINT</source>
        <translation>Choisit une nouvelle valeur de départ aléatoire pour le motif glitch.</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Signature</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>Remet chaque paramètre de l'effet courant à sa valeur par défaut.</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Rétablir les réglages par défaut</translation>
    </message>
    <message>
        <source>Pen Settings</source>
        <translation>Réglages du crayon</translation>
    </message>
    <message>
        <source>Pen Size_HINT</source>
        <comment>page Focus</comment>
        <translation>Taille du crayon de masque.</translation>
    </message>
    <message>
        <source>Pen Size</source>
        <translation>Taille du crayon</translation>
    </message>
    <message>
        <source>Filled with color_HINT</source>
        <translation>Affiche la zone masquée remplie de la couleur ci-contre.</translation>
    </message>
    <message>
        <source>Filled with color</source>
        <translation>Rempli de couleur</translation>
    </message>
    <message>
        <source>Chess field_HINT</source>
        <translation>Affiche la zone masquée en damier.</translation>
    </message>
    <message>
        <source>&quot;Chess field&quot;</source>
        <translation>« Damier »</translation>
    </message>
    <message>
        <source>Opacity_HINT</source>
        <comment>PenParam</comment>
        <translation>Opacité du masque affiché sur l'image.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <comment>PenParam</comment>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>This mode not support by batching</source>
        <translation>Ce mode ne prend pas en charge le traitement par lots</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>Frames Packs</source>
        <translation>Packs de cadres</translation>
    </message>
    <message>
        <source>Clip photo by central area</source>
        <translation>Rogner la photo à la zone centrale</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Retirer la sélection</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Tout retirer</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Selected rows will be removed, are you sure ?</source>
        <translation>Les lignes choisies seront retirées. Êtes-vous sûr ?</translation>
    </message>
    <message>
        <source>All rows will be removed, are you sure ?</source>
        <translation>Toutes les lignes seront retirées. Êtes-vous sûr ?</translation>
    </message>
    <message>
        <source>User presets</source>
        <translation>Préréglages de l'utilisateur</translation>
    </message>
    <message>
        <source>The batch applies the saved preset chosen here, not the unsaved changes in the window (&quot;%1&quot;): save them as a preset to apply them.</source>
        <translation>Le traitement par lots applique le préréglage enregistré choisi ici, et non les modifications non enregistrées de la fenêtre (« %1 ») : enregistrez-les comme préréglage pour les appliquer.</translation>
    </message>
    <message>
        <source>The batch applies the saved preset chosen here.</source>
        <translation>Le traitement par lots applique le préréglage enregistré choisi ici.</translation>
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
        <translation>Boîte des repères...</translation>
    </message>
    <message>
        <source>GuidelinesDlg_HINT</source>
        <translation>Liste les repères et les ajoute, modifie ou supprime par leur position et leur angle.</translation>
    </message>
    <message>
        <source>Guideline Delete</source>
        <translation>Supprimer le repère</translation>
    </message>
    <message>
        <source>GuidelineDelete_HINT</source>
        <translation>Supprime le repère sous le pointeur.</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Effacer les repères</translation>
    </message>
    <message>
        <source>ClearGuidelines_HINT</source>
        <translation>Supprime tous les repères du document.</translation>
    </message>
    <message>
        <source>Lock Guidelines</source>
        <translation>Verrouiller les repères</translation>
    </message>
    <message>
        <source>LockGuidelines_HINT</source>
        <translation>Verrouille les repères pour qu'ils ne puissent être ni déplacés ni supprimés.</translation>
    </message>
</context>
<context>
    <name>ZipLibrary</name>
    <message>
        <source>1-Antique</source>
        <translation>Ancien</translation>
    </message>
    <message>
        <source>2-Wood</source>
        <translation>Bois</translation>
    </message>
    <message>
        <source>3-Stone</source>
        <translation>Pierre</translation>
    </message>
    <message>
        <source>4-Ornament</source>
        <translation>Ornement</translation>
    </message>
    <message>
        <source>5-Metal</source>
        <translation>Métal</translation>
    </message>
    <message>
        <source>6-Festive</source>
        <translation>Festif</translation>
    </message>
    <message>
        <source>1-Hearts</source>
        <translation>Cœurs</translation>
    </message>
    <message>
        <source>2-Happy Birthday</source>
        <translation>Joyeux anniversaire</translation>
    </message>
    <message>
        <source>3-Flowers</source>
        <translation>Fleurs</translation>
    </message>
    <message>
        <source>4-Stars</source>
        <translation>Étoiles</translation>
    </message>
    <message>
        <source>5-Winter</source>
        <translation>Hiver</translation>
    </message>
    <message>
        <source>6-Shapes</source>
        <translation>Formes</translation>
    </message>
    <message>
        <source>3-Surface</source>
        <translation>Surface</translation>
    </message>
    <message>
        <source>&lt;Custom&gt;...</source>
        <translation>&lt;Personnalisé&gt;...</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Introuvable</translation>
    </message>
</context>
<context>
    <name>Zorpa::DataView::WorkSpaceWindow</name>
    <message>
        <source>Blending Options...</source>
        <translation>Options de fusion...</translation>
    </message>
    <message>
        <source>Blending Options</source>
        <translation>Options de fusion</translation>
    </message>
</context>
<context>
    <name>Batching</name>
    <message numerus="yes">
        <source>%n picture(s) had been written before the batch stopped.</source>
        <translation>
            <numerusform>%n image avait été écrite avant l'arrêt du lot.</numerusform>
            <numerusform>%n images avaient été écrites avant l'arrêt du lot.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) written to %1.</source>
        <translation>
            <numerusform>%n image écrite dans %1.</numerusform>
            <numerusform>%n images écrites dans %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... et %n autre</numerusform>
            <numerusform>... et %n autres</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out:</source>
        <translation>Laissés de côté :</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Traitement par lots</translation>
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
        <translation>jour(s)</translation>
    </message>
    <message>
        <source>hour(s)</source>
        <translation>heure(s)</translation>
    </message>
    <message>
        <source>Time remain</source>
        <translation>Temps restant</translation>
    </message>
    <message>
        <source>the effect left it as it was</source>
        <translation>l'effet l'a laissé tel quel</translation>
    </message>
    <message>
        <source>Invalid source folder name</source>
        <translation>Nom de dossier source non valide</translation>
    </message>
    <message>
        <source>Invalid target folder name</source>
        <translation>Nom de dossier cible non valide</translation>
    </message>
    <message>
        <source>Scanning of folders</source>
        <translation>Analyse des dossiers</translation>
    </message>
    <message>
        <source>not a picture of a type the program reads</source>
        <translation>pas une image d'un type que le programme lit</translation>
    </message>
    <message>
        <source>There are no files of supported types</source>
        <translation>Aucun fichier d'un type pris en charge</translation>
    </message>
    <message>
        <source>Error saving to file</source>
        <translation>Erreur lors de l'enregistrement dans le fichier</translation>
    </message>
    <message>
        <source>Cannot create folder</source>
        <translation>Impossible de créer le dossier</translation>
    </message>
    <message>
        <source>Processing %1 of %2</source>
        <translation>Traitement de %1 sur %2</translation>
    </message>
    <message>
        <source>Error loading from file</source>
        <translation>Erreur lors du chargement du fichier</translation>
    </message>
    <message>
        <source>Error applying a filter</source>
        <translation>Erreur lors de l'application d'un filtre</translation>
    </message>
</context>
<context>
    <name>TVelmoriaActionSet</name>
    <message>
        <source>The help cannot be opened: no program on this computer opens
%1</source>
        <translation>Impossible d'ouvrir l'aide : aucun programme de cet ordinateur n'ouvre
%1</translation>
    </message>
</context>
<context>
    <name>ZorpaApplication</name>
    <message>
        <source>This file does not exist:</source>
        <translation>Ce fichier n'existe pas :</translation>
    </message>
    <message>
        <source>These files do not exist:</source>
        <translation>Ces fichiers n'existent pas :</translation>
    </message>
</context>
<context>
    <name>PluginUI</name>
    <message>
        <source>The file does not exist.</source>
        <translation>Le fichier n'existe pas.</translation>
    </message>
    <message>
        <source>This is a folder, not a picture.</source>
        <translation>C'est un dossier, pas une image.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Impossible de lire le fichier : %1</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Le fichier est vide.</translation>
    </message>
    <message>
        <source>PDF documents are written by the program, not read.</source>
        <translation>Le programme écrit les documents PDF, il ne les lit pas.</translation>
    </message>
    <message>
        <source>The file is damaged or incomplete.</source>
        <translation>Le fichier est endommagé ou incomplet.</translation>
    </message>
    <message>
        <source>Reader's report: %1</source>
        <translation>Rapport du lecteur : %1</translation>
    </message>
    <message>
        <source>It is not a picture of a type the program reads.</source>
        <translation>Ce n'est pas une image d'un type que le programme lit.</translation>
    </message>
    <message>
        <source>%1 cannot be opened (in %2).</source>
        <translation>Impossible d'ouvrir %1 (dans %2).</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Overwrite this preset?</source>
        <translation>Remplacer ce préréglage ?</translation>
    </message>
    <message>
        <source>Delete this preset?</source>
        <translation>Supprimer ce préréglage ?</translation>
    </message>
    <message>
        <source>Do you use result as source image?</source>
        <translation>Utiliser le résultat comme image source ?</translation>
    </message>
    <message>
        <source>Presets (*.arts *.frame)</source>
        <translation>Préréglages (*.arts *.frame)</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERREUR</translation>
    </message>
    <message>
        <source>Not found pack file</source>
        <translation>Fichier du pack introuvable</translation>
    </message>
    <message>
        <source>Not open pack archive</source>
        <translation>Impossible d'ouvrir l'archive du pack</translation>
    </message>
    <message>
        <source>Not found custom frame file</source>
        <translation>Fichier de cadre personnalisé introuvable</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Vue</translation>
    </message>
    <message>
        <source>How the source and the result are shown</source>
        <translation>Comment l'original et le résultat sont affichés</translation>
    </message>
    <message>
        <source>%1 is damaged: its data ends before the picture does. What could be read is shown; the rest of the picture is made up (grey or coarse). Save the result under another name to keep the file as it is.</source>
        <translation>%1 est endommagé : ses données s'arrêtent avant la fin de l'image. Ce qui a pu être lu est affiché ; le reste de l'image est complété (gris ou grossier). Enregistrez le résultat sous un autre nom pour garder le fichier tel quel.</translation>
    </message>
    <message>
        <source>%1 opened damaged, with part of the picture made up. Replace the file with this result?</source>
        <translation>%1 a été ouvert endommagé, avec une partie de l'image complétée. Remplacer le fichier par ce résultat ?</translation>
    </message>
    <message>
        <source>The layers of %1 cannot be kept under the result (the effect changed the picture's size, place or colour model): the file will hold the result as one flat picture.</source>
        <translation>Les calques de %1 ne peuvent pas être conservés sous le résultat (l'effet a changé la taille, la position ou le modèle de couleur de l'image) : le fichier contiendra le résultat sous forme d'une seule image aplatie.</translation>
    </message>
    <message>
        <source>Save anyway?</source>
        <translation>Enregistrer quand même ?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>start_Plugin_Hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Bienvenue&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ouvrez une image (Ctrl+O ou déposez un fichier sur la fenêtre), choisissez un effet dans la liste ci-dessus et réglez ses paramètres. Le panneau d'aide décrit l'élément sous le pointeur de la souris.</translation>
    </message>
    <message>
        <source>%1 holds saved selections that the picture in the window does not: %2. A save keeps them only where it keeps the file's layers, in the program's own documents.</source>
        <translation>%1 contient des sélections enregistrées que l'image de la fenêtre n'a pas : %2. Un enregistrement ne les conserve que là où il conserve les calques du fichier, dans les documents propres au programme.</translation>
    </message>
    <message>
        <source>This is a pipe, device or socket, not a picture.</source>
        <translation>Ceci est un tube, un périphérique ou un socket, pas une image.</translation>
    </message>
    <message>
        <source>One view</source>
        <translation>Une vue</translation>
    </message>
    <message>
        <source>Tabs</source>
        <translation>Onglets</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Côte à côte</translation>
    </message>
    <message>
        <source>Above and below</source>
        <translation>L'une au-dessus de l'autre</translation>
    </message>
    <message>
        <source>Saved selections the file does not keep: %1</source>
        <translation>Sélections enregistrées que le fichier ne conserve pas : %1</translation>
    </message>
    <message>
        <source>clip paths</source>
        <translation>tracés de détourage</translation>
    </message>
    <message>
        <source>masks</source>
        <translation>masques</translation>
    </message>
    <message>
        <source>filters</source>
        <translation>filtres</translation>
    </message>
    <message>
        <source>pattern fills</source>
        <translation>remplissages de motif</translation>
    </message>
    <message>
        <source>markers</source>
        <translation>marqueurs</translation>
    </message>
    <message>
        <source>dashed strokes</source>
        <translation>traits en pointillés</translation>
    </message>
    <message>
        <source>focal points of radial gradients</source>
        <translation>foyers des dégradés radiaux</translation>
    </message>
    <message>
        <source>gradients that repeat or reflect (spread methods)</source>
        <translation>dégradés répétés ou réfléchis (méthodes d'étalement)</translation>
    </message>
    <message>
        <source>%1 holds parts that the program does not draw: %2. The picture differs from what other programs show there, and a save keeps it as it is shown here.</source>
        <translation>%1 contient des éléments que le programme ne dessine pas : %2. L'image diffère de ce qu'affichent d'autres programmes, et un enregistrement la conserve telle qu'elle est affichée ici.</translation>
    </message>
    <message>
        <source>Paths the file does not keep: %1</source>
        <translation>Tracés que le fichier ne conserve pas : %1</translation>
    </message>
    <message>
        <source>%1 holds paths that the picture in the window does not: %2. A save keeps them only where it keeps the file's layers, in the program's own documents and in PSD and PSB files.</source>
        <translation>%1 contient des tracés que l'image de la fenêtre ne contient pas : %2. Un enregistrement ne les conserve que là où il conserve les calques du fichier : dans les documents propres au programme et dans les fichiers PSD et PSB.</translation>
    </message>
    <message>
        <source>%1 is damaged: its data ends after the picture shown, which is whole, and a later page or the transparency mask that followed it is lost. Save the result under another name to keep the file as it is.</source>
        <translation>%1 est endommagé : ses données s'arrêtent après l'image affichée, qui est complète, et une page suivante ou le masque de transparence qui la suivait est perdu. Enregistrez le résultat sous un autre nom pour garder le fichier tel quel.</translation>
    </message>
    <message>
        <source>%1 opened damaged: its picture is whole, but a later page or the transparency mask is lost, and the result keeps only the picture. Replace the file with this result?</source>
        <translation>%1 a été ouvert endommagé : son image est complète, mais une page suivante ou le masque de transparence est perdu, et le résultat ne garde que l'image. Remplacer le fichier par ce résultat ?</translation>
    </message>
    <message>
        <source>%1 links to pictures that were not read: %2. Only PNG and JPEG files in the SVG file's folder or below it are read (no absolute paths, network addresses, pipes or devices); the picture lacks them, and a save does not keep them.</source>
        <translation>%1 renvoie à des images qui n’ont pas été lues : %2. Seuls les fichiers PNG et JPEG du dossier du fichier SVG ou de ses sous-dossiers sont lus (ni chemins absolus, ni adresses réseau, ni tubes, ni périphériques) ; l’image ne les contient pas, et un enregistrement ne les conserve pas.</translation>
    </message>
    <message>
        <source>Printed into the PDF file %1.</source>
        <translation>Imprimé dans le fichier PDF %1.</translation>
    </message>
    <message>
        <source>Nothing was printed: %1 could not be written.</source>
        <translation>Rien n'a été imprimé : %1 n'a pas pu être écrit.</translation>
    </message>
    <message>
        <source>The print job went to the spooler of %1.</source>
        <translation>Le travail d'impression est parti dans la file d'attente de %1.</translation>
    </message>
    <message>
        <source>The spooler of %1 refused the print job: nothing was printed.</source>
        <translation>La file d'attente de %1 a refusé le travail d'impression : rien n'a été imprimé.</translation>
    </message>
</context>
<context>
    <name>BatchUIClass</name>
    <message>
        <source>Original Format</source>
        <translation>Format d'origine</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Invalid source folder name</source>
        <translation>Nom de dossier source non valide</translation>
    </message>
    <message>
        <source>Invalid target folder name</source>
        <translation>Nom de dossier cible non valide</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Traitement par lots</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Préréglage</translation>
    </message>
    <message>
        <source>Source Folder</source>
        <translation>Dossier source</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Recursive scanning of folders</source>
        <translation>Parcourir aussi les sous-dossiers</translation>
    </message>
    <message>
        <source>Target Folder</source>
        <translation>Dossier de destination</translation>
    </message>
    <message>
        <source>Target Filename</source>
        <translation>Nom du fichier de destination</translation>
    </message>
    <message>
        <source>Original filename</source>
        <translation>Nom d'origine</translation>
    </message>
    <message>
        <source>Add suffix</source>
        <translation>Ajouter un suffixe</translation>
    </message>
    <message>
        <source>New name (with numbering)</source>
        <translation>Nouveau nom (numéroté)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>For RAW</source>
        <translation>Pour RAW</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>SaveAsOptions_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Options d'enregistrement&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Le format et les options avec lesquels le traitement par lots enregistre chaque image.</translation>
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
        <translation>Images Hald</translation>
    </message>
</context>
<context>
    <name>DocumentFilters</name>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Empty LUT</source>
        <translation>LUT vide</translation>
    </message>
    <message>
        <source>Import LUT</source>
        <translation>Importer une LUT</translation>
    </message>
    <message>
        <source>3D LUT &quot;%1&quot;
already exist, override ?</source>
        <translation>La LUT 3D « %1 »
existe déjà. La remplacer ?</translation>
    </message>
    <message>
        <source>Error copy the LUT file to:
&quot;%1&quot;</source>
        <translation>Erreur de copie du fichier LUT vers :
« %1 »</translation>
    </message>
    <message>
        <source>Export LUT</source>
        <translation>Exporter la LUT</translation>
    </message>
    <message>
        <source>Delete the 3D LUT &quot;%1&quot;?</source>
        <translation>Supprimer la LUT 3D « %1 » ?</translation>
    </message>
    <message>
        <source>Save custom preset</source>
        <translation>Enregistrer le préréglage personnalisé</translation>
    </message>
    <message>
        <source>Delete custom preset</source>
        <translation>Supprimer le préréglage personnalisé</translation>
    </message>
    <message>
        <source>Cancel save custom preset</source>
        <translation>Annuler l'enregistrement du préréglage personnalisé</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; reservied</source>
        <translation>Le nom de préréglage « %1 » est réservé</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; already exist, override ?</source>
        <translation>Le nom de préréglage « %1 » existe déjà. Le remplacer ?</translation>
    </message>
    <message>
        <source>Preset already exist</source>
        <translation>Le préréglage existe déjà</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a LUT file: it is %2</source>
        <translation>« %1 » n'est pas un fichier LUT : c'est %2</translation>
    </message>
    <message>
        <source>Incompatible Color Space</source>
        <translation>Espace colorimétrique incompatible</translation>
    </message>
    <message>
        <source>The presets file is designed for another effect</source>
        <translation>Le fichier de préréglages est prévu pour un autre effet</translation>
    </message>
</context>
<context>
    <name>Presets</name>
    <message>
        <source>presets</source>
        <translation>préréglages</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>Exporter le préréglage</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>Importer un préréglage</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Unsupported filter type</source>
        <translation>Type de filtre non pris en charge</translation>
    </message>
    <message>
        <source>Setting error of preset mode</source>
        <translation>Erreur de réglage du mode de préréglage</translation>
    </message>
    <message>
        <source>Error opening frame library</source>
        <translation>Erreur d'ouverture de la bibliothèque de cadres</translation>
    </message>
    <message>
        <source>Source image load error</source>
        <translation>Erreur de chargement de l'image source</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Erreur lors du renvoi des données d'image à l'application hôte</translation>
    </message>
    <message>
        <source>Error opening FramePack0.zip file</source>
        <translation>Erreur d'ouverture du fichier FramePack0.zip</translation>
    </message>
    <message>
        <source>You can not use this picture as a frame. There are no transparent pixels.
The frame must include a transparent area.</source>
        <translation>Vous ne pouvez pas utiliser cette image comme cadre. Elle n'a aucun pixel transparent.
Le cadre doit comporter une zone transparente.</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>Unload overlay image</source>
        <translation>Retirer l'image superposée</translation>
    </message>
    <message>
        <source>Unable load file '%1'</source>
        <translation>Impossible de charger le fichier « %1 »</translation>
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
        <translation>Voulez-vous enregistrer les modifications ?</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>&amp;Don't save</source>
        <translation>&amp;Ne pas enregistrer</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Do you want to save the changes to %1?</source>
        <translation>Voulez-vous enregistrer les modifications de %1 ?</translation>
    </message>
    <message>
        <source>&amp;Don't apply</source>
        <translation>&amp;Ne pas appliquer</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Appliquer</translation>
    </message>
    <message>
        <source>Do you want to apply the changes?</source>
        <translation>Voulez-vous appliquer les modifications ?</translation>
    </message>
    <message>
        <source>Do you want to apply the changes to %1?</source>
        <translation>Voulez-vous appliquer les modifications à %1 ?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Velmoria</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Interrupt image processing?</source>
        <translation>Interrompre le traitement de l'image ?</translation>
    </message>
    <message>
        <source>Select image with transparent area</source>
        <translation>Choisir une image avec une zone transparente</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Image PNG (*.png)</translation>
    </message>
    <message>
        <source>Texture will be clean, you certain?</source>
        <translation>La texture sera effacée. Êtes-vous sûr ?</translation>
    </message>
    <message>
        <source>Image not have alpha channel</source>
        <translation>L'image n'a pas de couche alpha</translation>
    </message>
    <message>
        <source>There is no memory for filter work</source>
        <translation>Mémoire insuffisante pour l'effet</translation>
    </message>
    <message>
        <source>Empty texture inadmissibly</source>
        <translation>Une texture vide n'est pas admise</translation>
    </message>
    <message>
        <source>Unnamed image, select texture again</source>
        <translation>Image sans nom, choisissez de nouveau la texture</translation>
    </message>
    <message>
        <source>Unable load texture image</source>
        <translation>Impossible de charger l'image de texture</translation>
    </message>
    <message>
        <source>Incomplete color space</source>
        <translation>Espace colorimétrique incomplet</translation>
    </message>
    <message>
        <source>Image already is pure gray</source>
        <translation>L'image est déjà entièrement grise</translation>
    </message>
    <message>
        <source>Transparency is locked on this layer. You can use color.
Or back to the editor and unlock transparency / duplicate the layer.</source>
        <translation>La transparence de ce calque est verrouillée. Vous pouvez utiliser une couleur.
Ou revenez à l'éditeur et déverrouillez la transparence / dupliquez le calque.</translation>
    </message>
    <message>
        <source>Velmoria preset</source>
        <translation>Préréglage Velmoria</translation>
    </message>
    <message>
        <source>Load parameters from</source>
        <translation>Charger les paramètres depuis</translation>
    </message>
    <message>
        <source>Save current parameters as</source>
        <translation>Enregistrer les paramètres actuels sous</translation>
    </message>
</context>
<context>
    <name>PresetsDialogUIClass</name>
    <message>
        <source>User presets</source>
        <translation>Préréglages de l'utilisateur</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Import presets</source>
        <translation>Importer des préréglages</translation>
    </message>
    <message>
        <source>Export presets</source>
        <translation>Exporter des préréglages</translation>
    </message>
</context>
<context>
    <name>ACCOptionsDlg</name>
    <message>
        <source>Auto Color Correction Options</source>
        <translation>Options de correction automatique des couleurs</translation>
    </message>
    <message>
        <source>Algorithms</source>
        <translation>Algorithmes</translation>
    </message>
    <message>
        <source>Enhance Monochromatic Contrast</source>
        <translation>Améliorer le contraste monochromatique</translation>
    </message>
    <message>
        <source>Enhance Per Channel Contrast</source>
        <translation>Améliorer le contraste par couche</translation>
    </message>
    <message>
        <source>Target Colors &amp;&amp; Clipping</source>
        <translation>Couleurs cibles &amp;&amp; écrêtage</translation>
    </message>
    <message>
        <source>Shadows clip</source>
        <translation>Écrêtage des ombres</translation>
    </message>
    <message>
        <source>Highlights clip</source>
        <translation>Écrêtage des hautes lumières</translation>
    </message>
    <message>
        <source>Save as defaults</source>
        <translation>Enregistrer comme valeurs par défaut</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Restaurer les valeurs par défaut</translation>
    </message>
</context>
<context>
    <name>CTX:PresetsVelmoria</name>
    <message>
        <source>Almond</source>
        <translation>Amande</translation>
    </message>
    <message>
        <source>Black Strokes</source>
        <translation>Traits noirs</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Nuage</translation>
    </message>
    <message>
        <source>Double Frame</source>
        <translation>Double cadre</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>Verre</translation>
    </message>
    <message>
        <source>Glaze</source>
        <translation>Glaçure</translation>
    </message>
    <message>
        <source>Gold Frame</source>
        <translation>Cadre doré</translation>
    </message>
    <message>
        <source>Harmony</source>
        <translation>Harmonie</translation>
    </message>
    <message>
        <source>Memory Book</source>
        <translation>Livre de souvenirs</translation>
    </message>
    <message>
        <source>Postcard</source>
        <translation>Carte postale</translation>
    </message>
    <message>
        <source>Retro Style</source>
        <translation>Style rétro</translation>
    </message>
    <message>
        <source>Silver Frame</source>
        <translation>Cadre argenté</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Vintage</translation>
    </message>
    <message>
        <source>B&amp;W Photo</source>
        <translation>Photo N&amp;B</translation>
    </message>
    <message>
        <source>B&amp;W Bright</source>
        <translation>N&amp;B lumineux</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sépia</translation>
    </message>
    <message>
        <source>Sepia Light</source>
        <translation>Sépia léger</translation>
    </message>
    <message>
        <source>Warm</source>
        <translation>Chaud</translation>
    </message>
    <message>
        <source>Restrained Color</source>
        <translation>Couleur retenue</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Apple Green</source>
        <translation>Vert pomme</translation>
    </message>
    <message>
        <source>Baroque</source>
        <translation>Baroque</translation>
    </message>
    <message>
        <source>Bohemian</source>
        <translation>Bohème</translation>
    </message>
    <message>
        <source>Calamondin</source>
        <translation>Calamondin</translation>
    </message>
    <message>
        <source>Dark Green</source>
        <translation>Vert foncé</translation>
    </message>
    <message>
        <source>Easter</source>
        <translation>Pâques</translation>
    </message>
    <message>
        <source>Flower Garland</source>
        <translation>Guirlande de fleurs</translation>
    </message>
    <message>
        <source>Forget-Me-Not</source>
        <translation>Myosotis</translation>
    </message>
    <message>
        <source>Geometric</source>
        <translation>Géométrique</translation>
    </message>
    <message>
        <source>Gothic</source>
        <translation>Gothique</translation>
    </message>
    <message>
        <source>Gray Alder Wood</source>
        <translation>Bois d'aulne gris</translation>
    </message>
    <message>
        <source>Gray Brick</source>
        <translation>Brique grise</translation>
    </message>
    <message>
        <source>Holly</source>
        <translation>Houx</translation>
    </message>
    <message>
        <source>Jingle Bells</source>
        <translation>Clochettes</translation>
    </message>
    <message>
        <source>Jungle</source>
        <translation>Jungle</translation>
    </message>
    <message>
        <source>Lemon Chiffon</source>
        <translation>Chiffon citron</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Lettre</translation>
    </message>
    <message>
        <source>Luxury</source>
        <translation>Luxe</translation>
    </message>
    <message>
        <source>Moss Green</source>
        <translation>Vert mousse</translation>
    </message>
    <message>
        <source>Pumpkins</source>
        <translation>Citrouilles</translation>
    </message>
    <message>
        <source>Shabby Chic</source>
        <translation>Shabby chic</translation>
    </message>
    <message>
        <source>Simple Elegance</source>
        <translation>Élégance simple</translation>
    </message>
    <message>
        <source>Snowflakes</source>
        <translation>Flocons de neige</translation>
    </message>
    <message>
        <source>Xmas</source>
        <translation>Noël</translation>
    </message>
    <message>
        <source>Black Frame</source>
        <translation>Cadre noir</translation>
    </message>
    <message>
        <source>Blackberry</source>
        <translation>Mûre</translation>
    </message>
    <message>
        <source>Chief</source>
        <translation>Chef</translation>
    </message>
    <message>
        <source>Cotton Candy</source>
        <translation>Barbe à papa</translation>
    </message>
    <message>
        <source>Duplex</source>
        <translation>Duplex</translation>
    </message>
    <message>
        <source>Elegant</source>
        <translation>Élégant</translation>
    </message>
    <message>
        <source>Garnet</source>
        <translation>Grenat</translation>
    </message>
    <message>
        <source>Honeydew</source>
        <translation>Melon miel</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Citron vert</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>Minuit</translation>
    </message>
    <message>
        <source>Misty</source>
        <translation>Brumeux</translation>
    </message>
    <message>
        <source>Right Shift</source>
        <translation>Décalé à droite</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Ombre</translation>
    </message>
    <message>
        <source>Wide Frame</source>
        <translation>Cadre large</translation>
    </message>
    <message>
        <source>Amethyst</source>
        <translation>Améthyste</translation>
    </message>
    <message>
        <source>Cold Night</source>
        <translation>Nuit froide</translation>
    </message>
    <message>
        <source>Ice Cream</source>
        <translation>Glace</translation>
    </message>
    <message>
        <source>Ice Flowers</source>
        <translation>Fleurs de givre</translation>
    </message>
    <message>
        <source>Rime</source>
        <translation>Givre</translation>
    </message>
    <message>
        <source>Salt &amp; Pepper</source>
        <translation>Sel et poivre</translation>
    </message>
    <message>
        <source>Sand Blast</source>
        <translation>Sablage</translation>
    </message>
    <message>
        <source>Snowstorm</source>
        <translation>Tempête de neige</translation>
    </message>
    <message>
        <source>Intense</source>
        <translation>Intense</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>Naturel</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rose</translation>
    </message>
    <message>
        <source>B&amp;W</source>
        <translation>N&amp;B</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Blue Lines</source>
        <translation>Lignes bleues</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Brun</translation>
    </message>
    <message>
        <source>Color Halftone</source>
        <translation>Trame couleur</translation>
    </message>
    <message>
        <source>Comic Lines</source>
        <translation>Lignes de BD</translation>
    </message>
    <message>
        <source>Cross-Stitch</source>
        <translation>Point de croix</translation>
    </message>
    <message>
        <source>Dash</source>
        <translation>Tirets</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Gross BW</source>
        <translation>N&amp;B grossier</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>Monochrome</translation>
    </message>
    <message>
        <source>Orange Dots</source>
        <translation>Points orange</translation>
    </message>
    <message>
        <source>Pink Disco</source>
        <translation>Disco rose</translation>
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
        <translation>Bandes</translation>
    </message>
    <message>
        <source>BW</source>
        <translation>N&amp;B</translation>
    </message>
    <message>
        <source>BW Contrast</source>
        <translation>N&amp;B contrasté</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Sombre</translation>
    </message>
    <message>
        <source>Inverse</source>
        <translation>Inversé</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Clair</translation>
    </message>
    <message>
        <source>More Blue</source>
        <translation>Plus de bleu</translation>
    </message>
    <message>
        <source>More Green</source>
        <translation>Plus de vert</translation>
    </message>
    <message>
        <source>More Red</source>
        <translation>Plus de rouge</translation>
    </message>
    <message>
        <source>Black Reverse</source>
        <translation>Revers noir</translation>
    </message>
    <message>
        <source>Bottom Curl</source>
        <translation>Courbure en bas</translation>
    </message>
    <message>
        <source>Bronze Reverse</source>
        <translation>Revers bronze</translation>
    </message>
    <message>
        <source>Celadon Background</source>
        <translation>Fond céladon</translation>
    </message>
    <message>
        <source>Dark Lavender Background</source>
        <translation>Fond lavande foncé</translation>
    </message>
    <message>
        <source>Gold Reverse</source>
        <translation>Revers doré</translation>
    </message>
    <message>
        <source>Left Curl</source>
        <translation>Courbure à gauche</translation>
    </message>
    <message>
        <source>Rouleau</source>
        <translation>Rouleau</translation>
    </message>
    <message>
        <source>Silver Reverse</source>
        <translation>Revers argenté</translation>
    </message>
    <message>
        <source>Slight Curl</source>
        <translation>Légère courbure</translation>
    </message>
    <message>
        <source>Christmas</source>
        <translation>Noël</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Classique</translation>
    </message>
    <message>
        <source>Darkwood</source>
        <translation>Bois foncé</translation>
    </message>
    <message>
        <source>Eggplant</source>
        <translation>Aubergine</translation>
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
        <translation>Éclat doré</translation>
    </message>
    <message>
        <source>Graphite</source>
        <translation>Graphite</translation>
    </message>
    <message>
        <source>Happy New Year</source>
        <translation>Bonne année</translation>
    </message>
    <message>
        <source>Harvest</source>
        <translation>Moisson</translation>
    </message>
    <message>
        <source>Heliotrope</source>
        <translation>Héliotrope</translation>
    </message>
    <message>
        <source>High-Tech</source>
        <translation>High-tech</translation>
    </message>
    <message>
        <source>Ivory</source>
        <translation>Ivoire</translation>
    </message>
    <message>
        <source>Old School</source>
        <translation>Old school</translation>
    </message>
    <message>
        <source>Oval</source>
        <translation>Ovale</translation>
    </message>
    <message>
        <source>Peach</source>
        <translation>Pêche</translation>
    </message>
    <message>
        <source>Photo Album</source>
        <translation>Album photo</translation>
    </message>
    <message>
        <source>Platinum</source>
        <translation>Platine</translation>
    </message>
    <message>
        <source>Provence</source>
        <translation>Provence</translation>
    </message>
    <message>
        <source>Quartz</source>
        <translation>Quartz</translation>
    </message>
    <message>
        <source>Romantic</source>
        <translation>Romantique</translation>
    </message>
    <message>
        <source>Sacrament</source>
        <translation>Sacrement</translation>
    </message>
    <message>
        <source>White Chocolate</source>
        <translation>Chocolat blanc</translation>
    </message>
    <message>
        <source>Winter Forest</source>
        <translation>Forêt d'hiver</translation>
    </message>
    <message>
        <source>B-Day</source>
        <translation>Anniversaire</translation>
    </message>
    <message>
        <source>Camomile</source>
        <translation>Camomille</translation>
    </message>
    <message>
        <source>Сelebration</source>
        <translation>Fête</translation>
    </message>
    <message>
        <source>Christmas Balls</source>
        <translation>Boules de Noël</translation>
    </message>
    <message>
        <source>Coffee Time</source>
        <translation>L'heure du café</translation>
    </message>
    <message>
        <source>Comics</source>
        <translation>BD</translation>
    </message>
    <message>
        <source>Cupid's-Delight</source>
        <translation>Délice de Cupidon</translation>
    </message>
    <message>
        <source>Flowers</source>
        <translation>Fleurs</translation>
    </message>
    <message>
        <source>Green </source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Hall of Fame</source>
        <translation>Panthéon</translation>
    </message>
    <message>
        <source>Holiday Rush</source>
        <translation>Effervescence des fêtes</translation>
    </message>
    <message>
        <source>Little Princess</source>
        <translation>Petite princesse</translation>
    </message>
    <message>
        <source>Love Letter</source>
        <translation>Lettre d'amour</translation>
    </message>
    <message>
        <source>Merry Xmas</source>
        <translation>Joyeux Noël</translation>
    </message>
    <message>
        <source>Ornamental</source>
        <translation>Ornemental</translation>
    </message>
    <message>
        <source>Plants</source>
        <translation>Plantes</translation>
    </message>
    <message>
        <source>Spring</source>
        <translation>Printemps</translation>
    </message>
    <message>
        <source>Starry Sky</source>
        <translation>Ciel étoilé</translation>
    </message>
    <message>
        <source>Stellar </source>
        <translation>Stellaire</translation>
    </message>
    <message>
        <source>Strawberry</source>
        <translation>Fraise</translation>
    </message>
    <message>
        <source>Sunny Day</source>
        <translation>Journée ensoleillée</translation>
    </message>
    <message>
        <source>Sweet Couple </source>
        <translation>Doux couple</translation>
    </message>
    <message>
        <source>Trick or Treat</source>
        <translation>Des bonbons ou un sort</translation>
    </message>
    <message>
        <source>Valentine</source>
        <translation>Saint-Valentin</translation>
    </message>
    <message>
        <source>Vitrage</source>
        <translation>Vitrail</translation>
    </message>
    <message>
        <source>Witchcraft</source>
        <translation>Sorcellerie</translation>
    </message>
    <message>
        <source>Xmas Cheer</source>
        <translation>Joie de Noël</translation>
    </message>
    <message>
        <source>Yellow Shapes</source>
        <translation>Formes jaunes</translation>
    </message>
    <message>
        <source>Black Coffee</source>
        <translation>Café noir</translation>
    </message>
    <message>
        <source>Black Mirror</source>
        <translation>Miroir noir</translation>
    </message>
    <message>
        <source>Black Rags</source>
        <translation>Lambeaux noirs</translation>
    </message>
    <message>
        <source>Caribbean</source>
        <translation>Caraïbes</translation>
    </message>
    <message>
        <source>Flour</source>
        <translation>Farine</translation>
    </message>
    <message>
        <source>Hot Sand</source>
        <translation>Sable chaud</translation>
    </message>
    <message>
        <source>Magic</source>
        <translation>Magie</translation>
    </message>
    <message>
        <source>Matt</source>
        <translation>Mat</translation>
    </message>
    <message>
        <source>Metallic</source>
        <translation>Métallique</translation>
    </message>
    <message>
        <source>Newsprint</source>
        <translation>Papier journal</translation>
    </message>
    <message>
        <source>Rags</source>
        <translation>Lambeaux</translation>
    </message>
    <message>
        <source>Rust</source>
        <translation>Rouille</translation>
    </message>
    <message>
        <source>Shimmer</source>
        <translation>Miroitement</translation>
    </message>
    <message>
        <source>Snow Powder</source>
        <translation>Poudre de neige</translation>
    </message>
    <message>
        <source>White Rags</source>
        <translation>Lambeaux blancs</translation>
    </message>
    <message>
        <source>Black Water</source>
        <translation>Eau noire</translation>
    </message>
    <message>
        <source>Deep Blue</source>
        <translation>Bleu profond</translation>
    </message>
    <message>
        <source>Licorice</source>
        <translation>Réglisse</translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation>Minimal</translation>
    </message>
    <message>
        <source>Paint Strokes</source>
        <translation>Coups de pinceau</translation>
    </message>
    <message>
        <source>Royal Purple</source>
        <translation>Pourpre royal</translation>
    </message>
    <message>
        <source>Sienna</source>
        <translation>Terre de Sienne</translation>
    </message>
    <message>
        <source>Squared</source>
        <translation>Quadrillé</translation>
    </message>
    <message>
        <source>Straw</source>
        <translation>Paille</translation>
    </message>
    <message>
        <source>Thin Lines</source>
        <translation>Lignes fines</translation>
    </message>
    <message>
        <source>Wicker</source>
        <translation>Osier</translation>
    </message>
    <message>
        <source>Bubble Gum</source>
        <translation>Chewing-gum</translation>
    </message>
    <message>
        <source>Crystal</source>
        <translation>Cristal</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Diamant</translation>
    </message>
    <message>
        <source>Dusty Rose</source>
        <translation>Vieux rose</translation>
    </message>
    <message>
        <source>Gold Leaf</source>
        <translation>Feuille d'or</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Sparkles</source>
        <translation>Étincelles</translation>
    </message>
    <message>
        <source>Colorful</source>
        <translation>Coloré</translation>
    </message>
    <message>
        <source>Disco Ball</source>
        <translation>Boule à facettes</translation>
    </message>
    <message>
        <source>Fancywork</source>
        <translation>Ouvrage de dames</translation>
    </message>
    <message>
        <source>Flamingo</source>
        <translation>Flamant rose</translation>
    </message>
    <message>
        <source>Gold Dust</source>
        <translation>Poussière d'or</translation>
    </message>
    <message>
        <source>Lump Sugar</source>
        <translation>Sucre en morceaux</translation>
    </message>
    <message>
        <source>Marshmallow</source>
        <translation>Guimauve</translation>
    </message>
    <message>
        <source>Moroccan</source>
        <translation>Marocain</translation>
    </message>
    <message>
        <source>Orchid</source>
        <translation>Orchidée</translation>
    </message>
    <message>
        <source>Pixelation</source>
        <translation>Pixellisation</translation>
    </message>
    <message>
        <source>Plasma TV</source>
        <translation>Télé plasma</translation>
    </message>
    <message>
        <source>Stardust</source>
        <translation>Poussière d'étoiles</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>Carreau</translation>
    </message>
    <message>
        <source>Modern</source>
        <translation>Moderne</translation>
    </message>
    <message>
        <source>Desert Night</source>
        <translation>Nuit du désert</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Bleu ciel</translation>
    </message>
    <message>
        <source>Emerald</source>
        <translation>Émeraude</translation>
    </message>
    <message>
        <source>Blond</source>
        <translation>Blond</translation>
    </message>
    <message>
        <source>Cashmere</source>
        <translation>Cachemire</translation>
    </message>
    <message>
        <source>Honey</source>
        <translation>Miel</translation>
    </message>
    <message>
        <source>Ocean Waves</source>
        <translation>Vagues de l'océan</translation>
    </message>
    <message>
        <source>Accent</source>
        <translation>Accent</translation>
    </message>
    <message>
        <source>Twilight Lavender</source>
        <translation>Lavande crépusculaire</translation>
    </message>
    <message>
        <source>Ultra Pink</source>
        <translation>Rose vif</translation>
    </message>
    <message>
        <source>Vivid</source>
        <translation>Vif</translation>
    </message>
    <message>
        <source>Tea Rose</source>
        <translation>Rose thé</translation>
    </message>
    <message>
        <source>Fusion</source>
        <translation>Fusion</translation>
    </message>
    <message>
        <source>Neon Light</source>
        <translation>Néon</translation>
    </message>
    <message>
        <source>Incognito</source>
        <translation>Incognito</translation>
    </message>
    <message>
        <source>Cornflower</source>
        <translation>Bleuet</translation>
    </message>
    <message>
        <source>Radiant</source>
        <translation>Radieux</translation>
    </message>
    <message>
        <source>Desaturation</source>
        <translation>Désaturation</translation>
    </message>
    <message>
        <source>Coral</source>
        <translation>Corail</translation>
    </message>
    <message>
        <source>Forest Mint</source>
        <translation>Menthe des bois</translation>
    </message>
    <message>
        <source>Rhythm</source>
        <translation>Rythme</translation>
    </message>
    <message>
        <source>Storm</source>
        <translation>Tempête</translation>
    </message>
    <message>
        <source>Dust</source>
        <translation>Poussière</translation>
    </message>
    <message>
        <source>Haze</source>
        <translation>Brume</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>Encre</translation>
    </message>
    <message>
        <source>Nude Stripes</source>
        <translation>Rayures nude</translation>
    </message>
    <message>
        <source>Onyx</source>
        <translation>Onyx</translation>
    </message>
    <message>
        <source>Silk</source>
        <translation>Soie</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>Neige</translation>
    </message>
    <message>
        <source>Soft Strokes</source>
        <translation>Traits doux</translation>
    </message>
    <message>
        <source>Strings</source>
        <translation>Cordes</translation>
    </message>
    <message>
        <source>Wine Red</source>
        <translation>Rouge vin</translation>
    </message>
    <message>
        <source>Cold</source>
        <translation>Froid</translation>
    </message>
    <message>
        <source>Darkening</source>
        <translation>Assombrir</translation>
    </message>
    <message>
        <source>Lightening</source>
        <translation>Éclaircir</translation>
    </message>
    <message>
        <source>Baby Blue</source>
        <translation>Bleu layette</translation>
    </message>
    <message>
        <source>Cyclamen</source>
        <translation>Cyclamen</translation>
    </message>
    <message>
        <source>Delicate</source>
        <translation>Délicat</translation>
    </message>
    <message>
        <source>Eclipse</source>
        <translation>Éclipse</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Fondu</translation>
    </message>
    <message>
        <source>Flair</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Flax</source>
        <translation>Lin</translation>
    </message>
    <message>
        <source>Gray Vignette</source>
        <translation>Vignette grise</translation>
    </message>
    <message>
        <source>Intense Shading</source>
        <translation>Ombrage intense</translation>
    </message>
    <message>
        <source>Joyful Orange</source>
        <translation>Orange joyeux</translation>
    </message>
    <message>
        <source>Light Shading</source>
        <translation>Ombrage léger</translation>
    </message>
    <message>
        <source>Medium Shading</source>
        <translation>Ombrage moyen</translation>
    </message>
    <message>
        <source>Retro Movie</source>
        <translation>Film rétro</translation>
    </message>
    <message>
        <source>Rounded Corners</source>
        <translation>Coins arrondis</translation>
    </message>
    <message>
        <source>Soft Focus</source>
        <translation>Flou artistique</translation>
    </message>
    <message>
        <source>Transparent Oval</source>
        <translation>Ovale transparent</translation>
    </message>
    <message>
        <source>White Cloud</source>
        <translation>Nuage blanc</translation>
    </message>
    <message>
        <source>Alter Ego</source>
        <translation>Alter ego</translation>
    </message>
    <message>
        <source>Blotches</source>
        <translation>Taches</translation>
    </message>
    <message>
        <source>Blue Lemon</source>
        <translation>Citron bleu</translation>
    </message>
    <message>
        <source>Hide and Seek</source>
        <translation>Cache-cache</translation>
    </message>
    <message>
        <source>Jalousie</source>
        <translation>Jalousie</translation>
    </message>
    <message>
        <source>Kandinsky</source>
        <translation>Kandinsky</translation>
    </message>
    <message>
        <source>Mirage</source>
        <translation>Mirage</translation>
    </message>
    <message>
        <source>Passion Rouge</source>
        <translation>Rouge passion</translation>
    </message>
    <message>
        <source>Retro Gleam</source>
        <translation>Éclat rétro</translation>
    </message>
    <message>
        <source>Super Shift Green Violet</source>
        <translation>Super décalage vert violet</translation>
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
        <translation>Classique</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>Strokes</source>
        <translation>Traits</translation>
    </message>
    <message>
        <source>Scratches</source>
        <translation>Rayures</translation>
    </message>
    <message>
        <source>Page Curl</source>
        <translation>Page cornée</translation>
    </message>
    <message>
        <source>Squares</source>
        <translation>Carrés</translation>
    </message>
    <message>
        <source>Ragged</source>
        <translation>Déchiré</translation>
    </message>
    <message>
        <source>Spray</source>
        <translation>Spray</translation>
    </message>
    <message>
        <source>Artistic</source>
        <translation>Artistique</translation>
    </message>
    <message>
        <source>Frost</source>
        <translation>Givre</translation>
    </message>
    <message>
        <source>Artistic Crop</source>
        <translation>Recadrage d'art</translation>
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
        <translation>Noir et blanc</translation>
    </message>
    <message>
        <source>Shift Colors</source>
        <translation>Décaler couleurs</translation>
    </message>
    <message>
        <source>Channel Mixer</source>
        <translation>Mélange couches</translation>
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
        <translation>Deux clés</translation>
    </message>
    <message>
        <source>Halftone</source>
        <translation>Trame</translation>
    </message>
    <message>
        <source>Stripes</source>
        <translation>Bandes</translation>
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
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Classique&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Un cadre d'une ou plusieurs bordures colorées autour de l'image.</translation>
    </message>
    <message>
        <source>HINT Pattern</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Motif&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Un cadre rempli d'un motif.</translation>
    </message>
    <message>
        <source>HINT Strokes</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Traits&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Un cadre de coups de pinceau le long des bords.</translation>
    </message>
    <message>
        <source>HINT Scratches</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Rayures&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Des rayures et du grain sur l'image, comme sur un vieux film.</translation>
    </message>
    <message>
        <source>HINT Page Curl</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Page cornée&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Enroule un coin de l'image comme une page.</translation>
    </message>
    <message>
        <source>HINT Squares</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Carrés&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Un cadre de carrés qui morcellent les bords.</translation>
    </message>
    <message>
        <source>HINT Ragged</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Déchiré&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Des bords déchirés et effilochés.</translation>
    </message>
    <message>
        <source>HINT Spray</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Spray&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Des bords effacés comme à l'aérographe.</translation>
    </message>
    <message>
        <source>HINT Artistic</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Artistique&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Des bords artistiques tirés d'un masque.</translation>
    </message>
    <message>
        <source>HINT Frost</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Givre&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Des bords givrés, comme sur une vitre froide.</translation>
    </message>
    <message>
        <source>HINT Artistic Crop</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Recadrage d'art&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Recadre l'image selon une forme artistique.</translation>
    </message>
    <message>
        <source>HINT Partout</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Passe-partout&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Un passe-partout autour de l'image, comme dans un cadre.</translation>
    </message>
    <message>
        <source>HINT Vintage</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Vintage&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Les tons, le vignettage et l'usure d'une vieille photographie.</translation>
    </message>
    <message>
        <source>HINT Vova Dodivud Udazez</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Vova Dodivud Udazez&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Des cadres issus de packs de cadres, avec des emplacements pour vos photos.</translation>
    </message>
    <message>
        <source>HINT Black and White</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Noir et blanc&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Passe l'image en noir et blanc, avec un mélange des couches.</translation>
    </message>
    <message>
        <source>HINT Shift Colors</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Décaler couleurs&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Décale les couleurs de l'image.</translation>
    </message>
    <message>
        <source>HINT Channel Mixer</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Mélange couches&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Mélange les couches de couleur en de nouvelles couches.</translation>
    </message>
    <message>
        <source>HINT Texture</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Texture&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Pose une texture sur l'image.</translation>
    </message>
    <message>
        <source>HINT Glamour</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Glamour&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Un éclat doux qui lisse la peau et illumine l'image.</translation>
    </message>
    <message>
        <source>HINT Two Keys</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Deux clés&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Transforme les tons sombres et clairs en deux couleurs.</translation>
    </message>
    <message>
        <source>HINT Halftone</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Trame&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Imprime l'image en points, comme dans un journal.</translation>
    </message>
    <message>
        <source>HINT Stripes</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Bandes&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Des bandes sur l'image.</translation>
    </message>
    <message>
        <source>HINT Glitch</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Glitch&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Des parasites numériques : lignes décalées, couches de couleur et bruit.</translation>
    </message>
</context>
<context>
    <name>ComboBoxes</name>
    <message>
        <source>Center</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Cercle</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Orthogonale</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>Rhomb</source>
        <translation>Losange</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Carré</translation>
    </message>
    <message>
        <source>Triangular</source>
        <translation>Triangulaire</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Doux</translation>
    </message>
    <message>
        <source>Grain</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>Spot</source>
        <translation>Tache</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Incrustation</translation>
    </message>
    <message>
        <source>Softlight</source>
        <translation>Lumière tamisée</translation>
    </message>
</context>
<context>
    <name>Navigator</name>
    <message>
        <source>Navigator</source>
        <translation>Navigateur</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Échelle</translation>
    </message>
    <message>
        <source>Reduce Scale</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>Fit image</source>
        <translation>Ajuster l'image</translation>
    </message>
</context>
<context>
    <name>Zorpa::DataView::Navigator</name>
    <message>
        <source>Navigator</source>
        <translation>Navigateur</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Échelle</translation>
    </message>
    <message>
        <source>Reduce Scale</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>Fit image</source>
        <translation>Ajuster l'image</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Navigateur&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Montre l'image entière ; le cadre marque la partie visible dans la vue. Faites glisser le cadre pour déplacer la vue ; changez l'échelle avec la zone, le curseur ou les boutons.</translation>
    </message>
</context>
<context>
    <name>PackListUpdate</name>
    <message>
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>New frame pack is available! Update the list of the packs?</source>
        <translation>Un nouveau pack de cadres est disponible ! Mettre à jour la liste des packs ?</translation>
    </message>
</context>
<context>
    <name>PackManager</name>
    <message>
        <source>Put to favorites</source>
        <translation>Ajouter aux favoris</translation>
    </message>
    <message>
        <source>Select a pack of the list to download it.</source>
        <translation>Choisissez un pack de la liste pour le télécharger.</translation>
    </message>
    <message>
        <source>Select a pack in the pack folder to delete it.</source>
        <translation>Choisissez un pack du dossier des packs pour le supprimer.</translation>
    </message>
    <message>
        <source>This pack is in the pack folder already.</source>
        <translation>Ce pack est déjà dans le dossier des packs.</translation>
    </message>
    <message>
        <source>The pack list gives no download for this pack (its size and checksum).</source>
        <translation>La liste des packs ne donne pas de téléchargement pour ce pack (sa taille et sa somme de contrôle).</translation>
    </message>
    <message>
        <source>Download the selected pack into the pack folder.</source>
        <translation>Télécharger le pack choisi dans le dossier des packs.</translation>
    </message>
    <message>
        <source>Delete the selected pack from the pack folder.</source>
        <translation>Supprimer le pack choisi du dossier des packs.</translation>
    </message>
    <message>
        <source>This pack is not in the pack folder: there is nothing to delete.</source>
        <translation>Ce pack n'est pas dans le dossier des packs : il n'y a rien à supprimer.</translation>
    </message>
    <message>
        <source>Select one pack at a time to download it.</source>
        <translation>Choisissez un seul pack à la fois pour le télécharger.</translation>
    </message>
    <message>
        <source>Delete the selected packs from the pack folder.</source>
        <translation>Supprimer les packs choisis du dossier des packs.</translation>
    </message>
    <message>
        <source>Some of the selected packs are not in the pack folder: select only packs that are there to delete them.</source>
        <translation>Certains des packs choisis ne sont pas dans le dossier des packs : pour les supprimer, choisissez seulement des packs qui s'y trouvent.</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>Échec du téléchargement : %1.</translation>
    </message>
    <message>
        <source>the pack list gives no size and checksum</source>
        <translation>la liste des packs ne donne ni taille ni somme de contrôle</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Téléchargement...</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERREUR</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnels</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Téléchargés</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Using only</source>
        <translation>En usage seulement</translation>
    </message>
    <message>
        <source>Liked only</source>
        <translation>Favoris seulement</translation>
    </message>
    <message>
        <source>Not loaded</source>
        <translation>Non chargés</translation>
    </message>
    <message>
        <source>Available Frame Packs</source>
        <translation>Packs de cadres disponibles</translation>
    </message>
    <message>
        <source>Reload List</source>
        <translation>Recharger la liste</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Stroke list mode</source>
        <translation>Vue en liste</translation>
    </message>
    <message>
        <source>Icon grid mode</source>
        <translation>Vue en grille</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>no download server is set</source>
        <translation>aucun serveur de téléchargement n'est défini</translation>
    </message>
    <message>
        <source>Pack: %1
It will be removed, are you sure ?</source>
        <translation>Pack : %1
Il sera supprimé. Êtes-vous sûr ?</translation>
    </message>
    <message>
        <source>Specified packs will be removed, are you sure ?</source>
        <translation>Les packs choisis seront supprimés. Êtes-vous sûr ?</translation>
    </message>
    <message>
        <source>File: %1
Can't delete the file.
Perhaps it is open in the Frame or some program.</source>
        <translation>Fichier : %1
Impossible de supprimer le fichier.
Il est peut-être ouvert dans le cadre ou dans un autre programme.</translation>
    </message>
    <message>
        <source>Updating Information... </source>
        <translation>Mise à jour des informations... </translation>
    </message>
    <message>
        <source>The pack cannot be downloaded: no download server is set.</source>
        <translation>Le pack ne peut pas être téléchargé : aucun serveur de téléchargement n’est défini.</translation>
    </message>
    <message>
        <source>The list of packs cannot be reloaded: no download server is set.</source>
        <translation>La liste des packs ne peut pas être rechargée : aucun serveur de téléchargement n’est défini.</translation>
    </message>
</context>
<context>
    <name>OptionsUIClass</name>
    <message>
        <source>Under Settings Panel</source>
        <translation>Sous le panneau des réglages</translation>
    </message>
    <message>
        <source>Under Image Window</source>
        <translation>Sous la fenêtre de l'image</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>Select Pack Folder</source>
        <translation>Choisir le dossier des packs</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Interface Scale</source>
        <translation>Échelle de l'interface</translation>
    </message>
    <message>
        <source>Interface Theme</source>
        <translation>Thème de l'interface</translation>
    </message>
    <message>
        <source>Autorun after each changing</source>
        <translation>Exécuter automatiquement après chaque modification</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Fichiers récents</translation>
    </message>
    <message>
        <source>Lock the Control Panel</source>
        <translation>Verrouiller le panneau de commande</translation>
    </message>
    <message>
        <source>Zoom fit after frame select</source>
        <translation>Ajuster le zoom après choix du cadre</translation>
    </message>
    <message>
        <source>Set Frame Packs Folder</source>
        <translation>Dossier des packs de cadres</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>Hints</source>
        <translation>Astuces</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Categories</name>
    <message>
        <source>Frames</source>
        <translation>Cadres</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effets</translation>
    </message>
    <message>
        <source>HINT Frames</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cadres&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Effets qui posent un cadre ou des bords autour de l'image.</translation>
    </message>
    <message>
        <source>HINT Effects</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Effets&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Effets qui changent les tons, les couleurs ou la texture de l'image.</translation>
    </message>
</context>
<context>
    <name>BatchProgressUIClass</name>
    <message>
        <source>Batch processing</source>
        <translation>Traitement par lots</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Préparation...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Process will be canceled, you are assured ?</source>
        <translation>Le traitement va être annulé. En êtes-vous sûr ?</translation>
    </message>
    <message>
        <source>Process is canceled, wait for end...</source>
        <translation>Le traitement est annulé, veuillez patienter...</translation>
    </message>
</context>
<context>
    <name>PresetsUIClass</name>
    <message>
        <source>User presets</source>
        <translation>Préréglages de l'utilisateur</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Style :</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Tout supprimer avant l'importation</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>Si le nom existe déjà :</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>Renommer et ajouter</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
</context>
<context>
    <name>CommonText</name>
    <message>
        <source>Load image from file</source>
        <translation>Charger une image depuis un fichier</translation>
    </message>
    <message>
        <source>Save result image into file</source>
        <translation>Enregistrer le résultat dans un fichier</translation>
    </message>
    <message>
        <source>Print result image on printer</source>
        <translation>Imprimer le résultat</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>About the program</source>
        <translation>À propos du programme</translation>
    </message>
    <message>
        <source>Apply the result to the image</source>
        <translation>Appliquer le résultat à l'image</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Exécuter</translation>
    </message>
    <message>
        <source>Cancel the result</source>
        <translation>Annuler le résultat</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Traitement par lots</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partager</translation>
    </message>
    <message>
        <source>LoadImage_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Ouvrir&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ouvre une image depuis un fichier.</translation>
    </message>
    <message>
        <source>SaveImage_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Enregistrer&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Enregistre le résultat dans un fichier.</translation>
    </message>
    <message>
        <source>Print_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Imprimer&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Imprime le résultat, ou l'écrit en PDF s'il n'y a pas d'imprimante.</translation>
    </message>
    <message>
        <source>Help_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Aide&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ouvre les pages d'aide.</translation>
    </message>
    <message>
        <source>Info_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;À propos&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Affiche la version du programme et les coordonnées de l'éditeur.</translation>
    </message>
    <message>
        <source>Apply_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Appliquer&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Fait du résultat la nouvelle image source.</translation>
    </message>
    <message>
        <source>BTN_OPTION_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Préférences&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ouvre les préférences : langue, style, dossiers et plus.</translation>
    </message>
    <message>
        <source>Run_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Exécuter&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Exécute l'effet avec les paramètres actuels.</translation>
    </message>
    <message>
        <source>Cancel_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Annuler&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Abandonne le résultat et réaffiche l'image source.</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Annuler&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Retire le dernier trait de pinceau du masque Glitch.</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Rétablir&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Redessine le dernier trait de pinceau retiré du masque Glitch.</translation>
    </message>
    <message>
        <source>BTN_BATCH_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Traitement par lots&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Applique un préréglage à chaque image d'un dossier.</translation>
    </message>
    <message>
        <source>BTN_SHARE_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Partager&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Partage le résultat.</translation>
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
        <translation>seules les adresses https sont acceptées</translation>
    </message>
    <message>
        <source>redirection to a non-https address</source>
        <translation>redirection vers une adresse non https</translation>
    </message>
    <message>
        <source>invalid Content-Length</source>
        <translation>Content-Length non valide</translation>
    </message>
    <message>
        <source>unexpected size %1</source>
        <translation>taille inattendue %1</translation>
    </message>
    <message>
        <source>more data than expected</source>
        <translation>plus de données que prévu</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>impossible d'écrire %1</translation>
    </message>
    <message>
        <source>no data from the server</source>
        <translation>aucune donnée du serveur</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>annulé</translation>
    </message>
    <message>
        <source>redirection not followed</source>
        <translation>redirection non suivie</translation>
    </message>
    <message>
        <source>no temporary file</source>
        <translation>aucun fichier temporaire</translation>
    </message>
    <message>
        <source>size %1 instead of %2</source>
        <translation>taille %1 au lieu de %2</translation>
    </message>
    <message>
        <source>checksum mismatch</source>
        <translation>somme de contrôle incorrecte</translation>
    </message>
    <message>
        <source>the temporary file %1 was replaced</source>
        <translation>le fichier temporaire %1 a été remplacé</translation>
    </message>
    <message>
        <source>cannot rename into %1</source>
        <translation>impossible de renommer en %1</translation>
    </message>
    <message>
        <source>the transfer took longer than %1 s</source>
        <translation>le transfert a duré plus de %1 s</translation>
    </message>
    <message>
        <source>the server sends too slowly (%1 bytes in %2 s, at least %3 needed)</source>
        <translation>le serveur envoie trop lentement (%1 octets en %2 s, au moins %3 requis)</translation>
    </message>
</context>
<context>
    <name>CreatePack</name>
    <message>
        <source>Create New Pack</source>
        <translation>Créer un nouveau pack</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Description of New Pack</source>
        <translation>Description du nouveau pack</translation>
    </message>
    <message>
        <source>Filename of New Pack</source>
        <translation>Nom de fichier du nouveau pack</translation>
    </message>
    <message>
        <source>Folder with .png images</source>
        <translation>Dossier d'images .png</translation>
    </message>
    <message>
        <source>Select directory with .png images</source>
        <translation>Choisissez le dossier d'images .png</translation>
    </message>
    <message>
        <source>This file name is busy (reserved or exists)</source>
        <translation>Ce nom de fichier est pris (réservé ou existant)</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>No *.png files found at </source>
        <translation>Aucun fichier *.png trouvé dans </translation>
    </message>
    <message>
        <source>Processing *.png files ...</source>
        <translation>Traitement des fichiers *.png ...</translation>
    </message>
</context>
<context>
    <name>PresetsViewUI</name>
    <message>
        <source>Remove from Favorites</source>
        <translation>Retirer des favoris</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Ajouter aux favoris</translation>
    </message>
</context>
<context>
    <name>f26_LikedTab</name>
    <message>
        <source>Apply current frame</source>
        <translation>Appliquer le cadre actuel</translation>
    </message>
</context>
<context>
    <name>FileFormat</name>
    <message>
        <source>%1 (folder %2, where %3 is saved through a new file)</source>
        <translation>%1 (dossier %2, où %3 est enregistré via un nouveau fichier)</translation>
    </message>
    <message>
        <source>Write error!</source>
        <translation>Erreur d'écriture !</translation>
    </message>
    <message>
        <source>Read error!</source>
        <translation>Erreur de lecture !</translation>
    </message>
    <message>
        <source>Bad File Format</source>
        <translation>Format de fichier incorrect</translation>
    </message>
    <message>
        <source>Can not open file</source>
        <translation>Impossible d'ouvrir le fichier</translation>
    </message>
    <message>
        <source>File is sequential!</source>
        <translation>Le fichier est séquentiel !</translation>
    </message>
    <message>
        <source>Canceled by user</source>
        <translation>Annulé par l'utilisateur</translation>
    </message>
    <message>
        <source>Unknown exception</source>
        <translation>Exception inconnue</translation>
    </message>
    <message>
        <source>Not enough memory!</source>
        <translation>Mémoire insuffisante !</translation>
    </message>
    <message>
        <source>The image's colours can not be converted for this format</source>
        <translation>Les couleurs de l'image ne peuvent pas être converties pour ce format</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Seek error!</source>
        <translation>Erreur de positionnement !</translation>
    </message>
    <message>
        <source>Bad TIFF tag!</source>
        <translation>Balise TIFF incorrecte !</translation>
    </message>
    <message>
        <source>The metadata value %1 holds more than 65535 values</source>
        <translation>La métadonnée %1 contient plus de 65535 valeurs</translation>
    </message>
    <message>
        <source>Damaged file: the document names no readable picture</source>
        <translation>Fichier endommagé : le document ne désigne aucune image lisible</translation>
    </message>
    <message>
        <source>Damaged file: the picture &quot;%1&quot; can not be read</source>
        <translation>Fichier endommagé : l'image « %1 » ne peut pas être lue</translation>
    </message>
    <message>
        <source>Damaged file: the picture can not be read</source>
        <translation>Fichier endommagé : l'image ne peut pas être lue</translation>
    </message>
    <message>
        <source>[PDF] documents are written here, not read</source>
        <translation>[PDF] les documents sont écrits ici, pas lus</translation>
    </message>
    <message>
        <source>image too large: %1 x %2</source>
        <translation>image trop grande : %1 x %2</translation>
    </message>
    <message>
        <source>Image data ends early!</source>
        <translation>Les données de l'image s'arrêtent trop tôt !</translation>
    </message>
    <message>
        <source>Damaged file!</source>
        <translation>Fichier endommagé !</translation>
    </message>
    <message>
        <source>Unsupported color space!</source>
        <translation>Espace colorimétrique non pris en charge !</translation>
    </message>
    <message>
        <source>Unsupported bit depth!</source>
        <translation>Profondeur de bits non prise en charge !</translation>
    </message>
    <message>
        <source>Can not create PsdFileStruct!</source>
        <translation>Impossible de créer PsdFileStruct !</translation>
    </message>
    <message>
        <source>invalid size %1 x %2</source>
        <translation>taille non valide %1 x %2</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a Bayer pattern</source>
        <translation>[RAW dématriçage] le filtre de couleur n'est pas un motif de Bayer</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a diagonal lattice</source>
        <translation>[RAW dématriçage] le filtre de couleur n'est pas une grille diagonale</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a green, cyan, magenta and yellow cell</source>
        <translation>[RAW dématriçage] le filtre de couleur n'est pas une cellule vert, cyan, magenta et jaune</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter pattern is incomplete</source>
        <translation>[RAW dématriçage] le motif du filtre de couleur est incomplet</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter holds an unknown colour</source>
        <translation>[RAW dématriçage] le filtre de couleur contient une couleur inconnue</translation>
    </message>
    <message>
        <source>a picture of %1 x %2 pixels needs %3 MiB of memory, more than the limit of %4 MiB</source>
        <translation>une image de %1 x %2 pixels demande %3 Mio de mémoire, plus que la limite de %4 Mio</translation>
    </message>
    <message>
        <source>Layer 1</source>
        <translation>Calque 1</translation>
    </message>
    <message>
        <source>The element &quot;%1&quot; refers to itself</source>
        <translation>L'élément « %1 » fait référence à lui-même</translation>
    </message>
    <message>
        <source>Unsupported encoding: %1</source>
        <translation>Encodage non pris en charge : %1</translation>
    </message>
    <message>
        <source>Unsupported compression: %1</source>
        <translation>Compression non prise en charge : %1</translation>
    </message>
    <message>
        <source>Unsupported JPEG compression (only baseline and extended sequential Huffman coding is read)!</source>
        <translation>Compression JPEG non prise en charge (seul le codage de Huffman de base et séquentiel étendu est lu) !</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>[IPTC] dataset %1 has an extended length field of %2 bytes</source>
        <translation>[IPTC] le jeu de données %1 a un champ de longueur étendue de %2 octets</translation>
    </message>
    <message>
        <source>[IPTC] dataset %1 is cut short inside its extended length field</source>
        <translation>[IPTC] le jeu de données %1 est coupé dans son champ de longueur étendue</translation>
    </message>
    <message>
        <source>[IPTC] more than %1 datasets</source>
        <translation>[IPTC] plus de %1 jeux de données</translation>
    </message>
    <message>
        <source>[IPTC] version dataset %1 holds %2 bytes, two are needed</source>
        <translation>[IPTC] le jeu de version %1 contient %2 octets, il en faut deux</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The data is empty, not a picture (%1)</source>
        <translation>Les données sont vides, ce n'est pas une image (%1)</translation>
    </message>
    <message>
        <source>The data is not a picture of a type the program reads (%1)</source>
        <translation>Les données ne sont pas une image d'un type que le programme lit (%1)</translation>
    </message>
    <message>
        <source>%1 is an empty file, not a picture (%2)</source>
        <translation>%1 est un fichier vide, pas une image (%2)</translation>
    </message>
    <message>
        <source>%1 is not a picture of a type the program reads (%2)</source>
        <translation>%1 n'est pas une image d'un type que le programme lit (%2)</translation>
    </message>
    <message>
        <source>%1 is not a picture: it is %2</source>
        <translation>%1 n'est pas une image : c'est %2</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rouge</translation>
    </message>
    <message>
        <source>green</source>
        <translation>vert</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>bleu</translation>
    </message>
    <message>
        <source>exponent</source>
        <translation>exposant</translation>
    </message>
    <message>
        <source>Adjustment layers saved as empty layers, without their settings: %1</source>
        <translation>Calques de réglage enregistrés comme calques vides, sans leurs réglages : %1</translation>
    </message>
    <message>
        <source>Layers saved as pixels only: %1</source>
        <translation>Calques enregistrés en pixels seulement : %1</translation>
    </message>
    <message>
        <source>Layer effects the file holds once per layer, saved without the later ones of their kind: %1</source>
        <translation>Effets de calque que le fichier ne contient qu'une fois par calque, enregistrés sans les suivants du même type : %1</translation>
    </message>
    <message>
        <source> the ZIP data does not inflate (%1)</source>
        <translation> les données ZIP ne se décompressent pas (%1)</translation>
    </message>
    <message>
        <source>the descriptors nest deeper than %1 levels</source>
        <translation>les descripteurs sont imbriqués sur plus de %1 niveaux</translation>
    </message>
    <message>
        <source>the descriptor item '%1' has the unknown type '%2'</source>
        <translation>l'élément de descripteur « %1 » a le type inconnu « %2 »</translation>
    </message>
    <message>
        <source>the reference '%1' has the unknown form '%2'</source>
        <translation>la référence « %1 » a la forme inconnue « %2 »</translation>
    </message>
    <message>
        <source>the file ends inside it</source>
        <translation>le fichier se termine en son milieu</translation>
    </message>
    <message>
        <source>a block of %1 bytes</source>
        <translation>un bloc de %1 octets</translation>
    </message>
    <message>
        <source>%1 at offset %2 runs past the end of the file (%3 bytes)</source>
        <translation>%1 à la position %2 dépasse la fin du fichier (%3 octets)</translation>
    </message>
    <message>
        <source>its data runs %1 bytes past its length</source>
        <translation>ses données dépassent sa longueur de %1 octets</translation>
    </message>
    <message>
        <source>the colour mode data</source>
        <translation>les données du mode colorimétrique</translation>
    </message>
    <message>
        <source>the palette holds %1 of its 768 bytes</source>
        <translation>la palette contient %1 de ses 768 octets</translation>
    </message>
    <message>
        <source>the composite of %1 x %2 pixels at offset %3 needs more bytes than the file holds after it (%4)</source>
        <translation>l'image composite de %1 x %2 pixels à la position %3 demande plus d'octets que le fichier n'en contient après (%4)</translation>
    </message>
    <message>
        <source>the row length table</source>
        <translation>la table des longueurs de lignes</translation>
    </message>
    <message>
        <source>the file ends inside its name of %1 bytes</source>
        <translation>le fichier se termine dans son nom de %1 octets</translation>
    </message>
    <message>
        <source>the image resources</source>
        <translation>les ressources d'image</translation>
    </message>
    <message>
        <source>its length %1 runs %2 bytes past the image resources</source>
        <translation>sa longueur %1 dépasse les ressources d'image de %2 octets</translation>
    </message>
    <message>
        <source>it holds %1 of its %2 bytes</source>
        <translation>il contient %1 de ses %2 octets</translation>
    </message>
    <message>
        <source>the descriptor runs %1 bytes past the block</source>
        <translation>le descripteur dépasse le bloc de %1 octets</translation>
    </message>
    <message>
        <source>its channel count %1 runs past the layer info</source>
        <translation>son nombre de couches %1 dépasse les informations de calques</translation>
    </message>
    <message>
        <source>its layer mask data length %1 runs past its extra data</source>
        <translation>la longueur %1 de ses données de masque de calque dépasse ses données supplémentaires</translation>
    </message>
    <message>
        <source>its blending ranges length %1 runs past its extra data</source>
        <translation>la longueur %1 de ses plages de fusion dépasse ses données supplémentaires</translation>
    </message>
    <message>
        <source>its name of %1 bytes runs past its extra data</source>
        <translation>son nom de %1 octets dépasse ses données supplémentaires</translation>
    </message>
    <message>
        <source>%1 layer records need at least %2 bytes, the layer info holds %3</source>
        <translation>%1 enregistrements de calque demandent au moins %2 octets, les informations de calques en contiennent %3</translation>
    </message>
    <message>
        <source>its extra data length %1 runs %2 bytes past the layer info</source>
        <translation>la longueur %1 de ses données supplémentaires dépasse les informations de calques de %2 octets</translation>
    </message>
    <message>
        <source>its data of %1 bytes at offset %2 runs %3 bytes past the layer info</source>
        <translation>ses données de %1 octets à la position %2 dépassent les informations de calques de %3 octets</translation>
    </message>
    <message>
        <source>the layer and mask section</source>
        <translation>la section des calques et masques</translation>
    </message>
    <message>
        <source>the layer info length %1 runs %2 bytes past the section</source>
        <translation>la longueur %1 des informations de calques dépasse la section de %2 octets</translation>
    </message>
    <message>
        <source>the global layer mask length %1 runs past the section</source>
        <translation>la longueur %1 du masque de calque global dépasse la section</translation>
    </message>
    <message>
        <source>its length %1 runs past the layer and mask section</source>
        <translation>sa longueur %1 dépasse la section des calques et masques</translation>
    </message>
    <message>
        <source>the folder record %1 '%2' closes no group: no divider record opened one below it</source>
        <translation>l'enregistrement de dossier %1 « %2 » ne ferme aucun groupe : aucun enregistrement séparateur n'en a ouvert un en dessous</translation>
    </message>
    <message>
        <source>the path records</source>
        <translation>les enregistrements de tracé</translation>
    </message>
    <message>
        <source>the path records hold %1 of their %2 bytes</source>
        <translation>les enregistrements de tracé contiennent %1 de leurs %2 octets</translation>
    </message>
    <message>
        <source>the file ends inside the path records</source>
        <translation>le fichier se termine dans les enregistrements de tracé</translation>
    </message>
    <message>
        <source>Outer Glow</source>
        <translation>Lueur externe</translation>
    </message>
    <message>
        <source>Inner Glow</source>
        <translation>Lueur interne</translation>
    </message>
    <message>
        <source>Satin</source>
        <translation>Satin</translation>
    </message>
    <message>
        <source>Bevel</source>
        <translation>Biseau</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>Estampage</translation>
    </message>
    <message>
        <source>Scarf</source>
        <translation>Écharpe</translation>
    </message>
    <message>
        <source>a frame of %1 x %2 pixels, a side longer than the limit of %3 pixels</source>
        <translation>une image de %1 x %2 pixels, un côté plus long que la limite de %3 pixels</translation>
    </message>
    <message>
        <source>a frame of %1 x %2 pixels, more than the limit of %3 pixels</source>
        <translation>une image de %1 x %2 pixels, plus que la limite de %3 pixels</translation>
    </message>
    <message>
        <source>its data is damaged</source>
        <translation>ses données sont endommagées</translation>
    </message>
    <message>
        <source>The image has no size: its width or height is 0</source>
        <translation>L'image n'a pas de taille : sa largeur ou sa hauteur vaut 0</translation>
    </message>
    <message>
        <source>the outermost element is not displayed</source>
        <translation>l'élément le plus externe n'est pas affiché</translation>
    </message>
    <message>
        <source>its width, height and view box give the picture no scale</source>
        <translation>sa largeur, sa hauteur et sa zone d'affichage ne donnent aucune échelle à l'image</translation>
    </message>
    <message>
        <source>the picture's address cannot be read</source>
        <translation>l'adresse de l'image ne peut pas être lue</translation>
    </message>
    <message>
        <source>Elements are nested too deeply</source>
        <translation>Les éléments sont imbriqués trop profondément</translation>
    </message>
    <message>
        <source>The file makes too many elements</source>
        <translation>Le fichier crée trop d'éléments</translation>
    </message>
    <message>
        <source>The file makes too many layers</source>
        <translation>Le fichier crée trop de calques</translation>
    </message>
    <message>
        <source>The file's elements need more memory than the limit of %1 MiB for a file of %2 KiB</source>
        <translation>Les éléments du fichier demandent plus de mémoire que la limite de %1 Mio pour un fichier de %2 Kio</translation>
    </message>
    <message>
        <source>The file holds more elements than its size allows (%1 for a file of %2 KiB)</source>
        <translation>Le fichier contient plus d'éléments que sa taille ne le permet (%1 pour un fichier de %2 Kio)</translation>
    </message>
    <message>
        <source>[line %1]</source>
        <translation>[ligne %1]</translation>
    </message>
    <message>
        <source>[line %1, &lt;%2&gt;]</source>
        <translation>[ligne %1, &lt;%2&gt;]</translation>
    </message>
    <message>
        <source>The picture of %1 x %2 pixels needs more than the %3 MB of embedded data that SVG readers take; save the SVG as a file to write the picture beside it</source>
        <translation>L'image de %1 x %2 pixels demande plus que les %3 Mo de données incorporées qu'acceptent les lecteurs SVG ; enregistrez le SVG comme fichier pour écrire l'image à côté</translation>
    </message>
    <message>
        <source>Cannot create the picture file %1: %2</source>
        <translation>Impossible de créer le fichier image %1 : %2</translation>
    </message>
    <message>
        <source>No free name for a picture file beside %1 in %2</source>
        <translation>Aucun nom libre pour un fichier image à côté de %1 dans %2</translation>
    </message>
    <message>
        <source>Not kept by the SVG file: %1</source>
        <translation>Non conservé par le fichier SVG : %1</translation>
    </message>
    <message>
        <source>Pictures too large to embed in the SVG file are written beside it as PNG files, which must stay in its folder: %1</source>
        <translation>Les images trop grandes pour être incorporées au fichier SVG sont écrites à côté en fichiers PNG, qui doivent rester dans son dossier : %1</translation>
    </message>
    <message>
        <source>the path data does not start with a move</source>
        <translation>les données du tracé ne commencent pas par un déplacement</translation>
    </message>
    <message>
        <source>The text has more than %1 characters</source>
        <translation>Le texte a plus de %1 caractères</translation>
    </message>
    <message>
        <source>the file ends inside %1</source>
        <translation>le fichier se termine dans %1</translation>
    </message>
    <message>
        <source>a value is no text</source>
        <translation>une valeur n'est pas du texte</translation>
    </message>
    <message>
        <source>a processing instruction</source>
        <translation>une instruction de traitement</translation>
    </message>
    <message>
        <source>the XML declaration</source>
        <translation>la déclaration XML</translation>
    </message>
    <message>
        <source>a CDATA section</source>
        <translation>une section CDATA</translation>
    </message>
    <message>
        <source>a comment</source>
        <translation>un commentaire</translation>
    </message>
    <message>
        <source>the document type declaration</source>
        <translation>la déclaration de type de document</translation>
    </message>
    <message>
        <source>a start tag</source>
        <translation>une balise ouvrante</translation>
    </message>
    <message>
        <source>The gradient has more than %1 stops</source>
        <translation>Le dégradé a plus de %1 arrêts</translation>
    </message>
    <message>
        <source>the element, before its end tag</source>
        <translation>l'élément, avant sa balise fermante</translation>
    </message>
    <message>
        <source>a picture of %1 x %2 pixels is larger than %3 x %4 or %5 megapixels, the limit of a picture carried in other data</source>
        <translation>une image de %1 x %2 pixels dépasse %3 x %4 ou %5 mégapixels, la limite d'une image portée par d'autres données</translation>
    </message>
    <message>
        <source>[Pixel data] palette index %1 beyond the %2 palette entries</source>
        <translation>[Données de pixels] indice de palette %1 au-delà des %2 entrées de la palette</translation>
    </message>
    <message>
        <source>the file ends inside its 14 bytes</source>
        <translation>le fichier se termine dans ses 14 octets</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>le fichier est vide</translation>
    </message>
    <message>
        <source>the file ends inside the header size field</source>
        <translation>le fichier se termine dans le champ de taille de l'en-tête</translation>
    </message>
    <message>
        <source>the file ends before it</source>
        <translation>le fichier se termine avant</translation>
    </message>
    <message>
        <source>unsupported header size %1</source>
        <translation>taille d'en-tête %1 non prise en charge</translation>
    </message>
    <message>
        <source>the file ends inside the header of %1 bytes</source>
        <translation>le fichier se termine dans l'en-tête de %1 octets</translation>
    </message>
    <message>
        <source>invalid width %1</source>
        <translation>largeur %1 non valide</translation>
    </message>
    <message>
        <source>invalid height %1</source>
        <translation>hauteur %1 non valide</translation>
    </message>
    <message>
        <source>image of %1 x %2 pixels is too large</source>
        <translation>une image de %1 x %2 pixels est trop grande</translation>
    </message>
    <message>
        <source>the file ends inside the %1 masks</source>
        <translation>le fichier se termine dans les %1 masques</translation>
    </message>
    <message>
        <source>the file ends before them</source>
        <translation>le fichier se termine avant</translation>
    </message>
    <message>
        <source>%1 palette entries</source>
        <translation>%1 entrées de palette</translation>
    </message>
    <message>
        <source>it would start at %1, past the end of the file</source>
        <translation>elles commenceraient à %1, après la fin du fichier</translation>
    </message>
    <message>
        <source>the file ends after %1 of its %2 entries</source>
        <translation>le fichier se termine après %1 de ses %2 entrées</translation>
    </message>
    <message>
        <source>unsupported compression %1</source>
        <translation>compression %1 non prise en charge</translation>
    </message>
    <message>
        <source>bit fields need 16 or 32 bits per pixel, not %1</source>
        <translation>les champs de bits demandent 16 ou 32 bits par pixel, pas %1</translation>
    </message>
    <message>
        <source>RLE8 needs 8 bits per pixel, not %1</source>
        <translation>RLE8 demande 8 bits par pixel, pas %1</translation>
    </message>
    <message>
        <source>RLE4 needs 4 bits per pixel, not %1</source>
        <translation>RLE4 demande 4 bits par pixel, pas %1</translation>
    </message>
    <message>
        <source>a compressed bitmap cannot be stored top-down</source>
        <translation>une image bitmap compressée ne peut pas être stockée de haut en bas</translation>
    </message>
    <message>
        <source>missing palette</source>
        <translation>palette manquante</translation>
    </message>
    <message>
        <source>rows of %1 pixels are too long</source>
        <translation>les lignes de %1 pixels sont trop longues</translation>
    </message>
    <message>
        <source>pixel data offset %1 beyond the end of the file</source>
        <translation>position des données de pixels %1 au-delà de la fin du fichier</translation>
    </message>
    <message>
        <source>the file ends inside stored row %1 of %2</source>
        <translation>le fichier se termine dans la ligne stockée %1 sur %2</translation>
    </message>
    <message>
        <source>stored row %1 of %2 is cut short: %3 of its %4 bytes</source>
        <translation>la ligne stockée %1 sur %2 est tronquée : %3 de ses %4 octets</translation>
    </message>
    <message>
        <source>[HDR resolution] the resolution line is not recognised</source>
        <translation>[Résolution HDR] la ligne de résolution n'est pas reconnue</translation>
    </message>
    <message>
        <source>Unsupported image size!</source>
        <translation>Taille d'image non prise en charge !</translation>
    </message>
    <message>
        <source>scan line %1 of %2</source>
        <translation>ligne de balayage %1 sur %2</translation>
    </message>
    <message>
        <source>the file ends inside %1; the data is neither flat nor in the 2, 2 run-length layout</source>
        <translation>le fichier se termine dans %1 ; les données ne sont ni brutes ni au format de plages 2, 2</translation>
    </message>
    <message>
        <source>FileFormat</source>
        <translation>FileFormat</translation>
    </message>
    <message>
        <source>%1: a packet of length 0 in the %2 component at pixel %3</source>
        <translation>%1 : un paquet de longueur 0 dans la composante %2 au pixel %3</translation>
    </message>
    <message>
        <source>%1: a run of %2 at pixel %3 of the %4 component passes the line's %5 pixels</source>
        <translation>%1 : une plage de %2 au pixel %3 de la composante %4 dépasse les %5 pixels de la ligne</translation>
    </message>
    <message>
        <source>%1: %2 literal bytes at pixel %3 of the %4 component pass the line's %5 pixels</source>
        <translation>%1 : %2 octets littéraux au pixel %3 de la composante %4 dépassent les %5 pixels de la ligne</translation>
    </message>
    <message>
        <source>the file ends inside %1 (%2 component)</source>
        <translation>le fichier se termine dans %1 (composante %2)</translation>
    </message>
    <message>
        <source>a header line is longer than %1 bytes</source>
        <translation>une ligne d'en-tête dépasse %1 octets</translation>
    </message>
    <message>
        <source>the header is longer than %1 bytes</source>
        <translation>l'en-tête dépasse %1 octets</translation>
    </message>
    <message>
        <source>the file ends inside the magic line</source>
        <translation>le fichier se termine dans la ligne d'identification</translation>
    </message>
    <message>
        <source>the file ends before the blank line that ends the header</source>
        <translation>le fichier se termine avant la ligne vide qui termine l'en-tête</translation>
    </message>
    <message>
        <source>the file ends inside the resolution line</source>
        <translation>le fichier se termine dans la ligne de résolution</translation>
    </message>
    <message>
        <source>empty picture of %1 x %2 pixels</source>
        <translation>image vide de %1 x %2 pixels</translation>
    </message>
    <message>
        <source>picture of %1 x %2 pixels is too large</source>
        <translation>une image de %1 x %2 pixels est trop grande</translation>
    </message>
    <message>
        <source>the file holds %1 bytes of pixel data, %2 x %3 pixels need at least %4</source>
        <translation>le fichier contient %1 octets de données de pixels, %2 x %3 pixels en demandent au moins %4</translation>
    </message>
    <message>
        <source>[Frame header] image of %1 x %2 pixels needs more memory than %3 bytes of data can describe</source>
        <translation>[En-tête de trame] une image de %1 x %2 pixels demande plus de mémoire que %3 octets de données ne peuvent décrire</translation>
    </message>
    <message>
        <source>Can not create JpegFileStruct!</source>
        <translation>Impossible de créer JpegFileStruct !</translation>
    </message>
    <message>
        <source>Out of memory!</source>
        <translation>Mémoire insuffisante !</translation>
    </message>
    <message>
        <source>[Frame header] image of %1 x %2 pixels exceeds the reader's limit</source>
        <translation>[En-tête de trame] une image de %1 x %2 pixels dépasse la limite du lecteur</translation>
    </message>
    <message>
        <source>The colour profile is too large for a JPEG file!</source>
        <translation>Le profil de couleur est trop grand pour un fichier JPEG !</translation>
    </message>
    <message>
        <source>the file holds no document block</source>
        <translation>le fichier ne contient aucun bloc de document</translation>
    </message>
    <message>
        <source>The layer &quot;%1&quot; cannot be stored in this format yet.</source>
        <translation>Le calque « %1 » ne peut pas encore être stocké dans ce format.</translation>
    </message>
    <message>
        <source>the file holds no composite image</source>
        <translation>le fichier ne contient aucune image composite</translation>
    </message>
    <message>
        <source>Read beyond of file!</source>
        <translation>Lecture au-delà de la fin du fichier !</translation>
    </message>
    <message>
        <source>Invalid block size!</source>
        <translation>Taille de bloc non valide !</translation>
    </message>
    <message>
        <source>CRC error!</source>
        <translation>Erreur de CRC !</translation>
    </message>
    <message>
        <source>The PDF file would be larger than 2 GiB</source>
        <translation>Le fichier PDF dépasserait 2 Gio</translation>
    </message>
    <message>
        <source>PDF dictionaries nested too deeply</source>
        <translation>Dictionnaires PDF imbriqués trop profondément</translation>
    </message>
    <message>
        <source>Chunk at %1</source>
        <translation>Bloc à %1</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Signature</translation>
    </message>
    <message>
        <source>the file ends inside its 8 bytes</source>
        <translation>le fichier se termine dans ses 8 octets</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's length and type</source>
        <translation>le fichier se termine dans la longueur et le type du bloc</translation>
    </message>
    <message>
        <source>the %1 chunk of %2 bytes runs past the end of the file before any IHDR chunk</source>
        <translation>le bloc %1 de %2 octets dépasse la fin du fichier avant tout bloc IHDR</translation>
    </message>
    <message>
        <source>the chunk at %1 lies past the end of the file</source>
        <translation>le bloc à %1 se trouve au-delà de la fin du fichier</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's %1 bytes of data</source>
        <translation>le fichier se termine dans les %1 octets de données du bloc</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's CRC</source>
        <translation>le fichier se termine dans le CRC du bloc</translation>
    </message>
    <message>
        <source>the file has no IHDR chunk</source>
        <translation>le fichier n'a pas de bloc IHDR</translation>
    </message>
    <message>
        <source>the chunk holds %1 bytes, not 13</source>
        <translation>le bloc contient %1 octets, pas 13</translation>
    </message>
    <message>
        <source>the stored CRC does not match the chunk</source>
        <translation>le CRC stocké ne correspond pas au bloc</translation>
    </message>
    <message>
        <source>the file ends inside the %1 palette entries</source>
        <translation>le fichier se termine dans les %1 entrées de palette</translation>
    </message>
    <message>
        <source>IDAT %1 of %2</source>
        <translation>IDAT %1 sur %2</translation>
    </message>
    <message>
        <source>the profile name has no end or no compression method follows it</source>
        <translation>le nom du profil n'a pas de fin ou n'est suivi d'aucune méthode de compression</translation>
    </message>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>more than %1 directories</source>
        <translation>plus de %1 répertoires</translation>
    </message>
    <message>
        <source>directories nested deeper than %1 levels</source>
        <translation>répertoires imbriqués sur plus de %1 niveaux</translation>
    </message>
    <message>
        <source>the directory at %1 lies outside the file of %2 bytes</source>
        <translation>le répertoire à %1 se trouve hors du fichier de %2 octets</translation>
    </message>
    <message>
        <source>the directory at %1 is reached twice</source>
        <translation>le répertoire à %1 est atteint deux fois</translation>
    </message>
    <message>
        <source>%1 entries, more than %2</source>
        <translation>%1 entrées, plus de %2</translation>
    </message>
    <message>
        <source>%1 entries run past the end of the file</source>
        <translation>%1 entrées dépassent la fin du fichier</translation>
    </message>
    <message>
        <source>entry %1 (tag %2) holds %3 bytes at %4, past the end of the file</source>
        <translation>l'entrée %1 (balise %2) contient %3 octets à %4, au-delà de la fin du fichier</translation>
    </message>
    <message>
        <source>the colour filter repeat pattern is not two short values</source>
        <translation>le motif de répétition du filtre de couleur n'est pas formé de deux valeurs courtes</translation>
    </message>
    <message>
        <source>a colour filter pattern of %1 values without its repeat pattern</source>
        <translation>un motif de filtre de couleur de %1 valeurs sans son motif de répétition</translation>
    </message>
    <message>
        <source>the colour filter pattern holds %1 values for a %2 x %3 repeat pattern</source>
        <translation>le motif de filtre de couleur contient %1 valeurs pour un motif de répétition de %2 x %3</translation>
    </message>
    <message>
        <source>a %1 x %2 colour filter repeat pattern</source>
        <translation>un motif de répétition du filtre de couleur de %1 x %2</translation>
    </message>
    <message>
        <source>Missing 'svg' section!</source>
        <translation>Section « svg » manquante !</translation>
    </message>
    <message>
        <source>an element</source>
        <translation>un élément</translation>
    </message>
    <message>
        <source>[Colour map] pixel value %1 outside the colour map (entries %2 to %3)</source>
        <translation>[Table des couleurs] valeur de pixel %1 hors de la table des couleurs (entrées %2 à %3)</translation>
    </message>
    <message>
        <source>file shorter than a header</source>
        <translation>fichier plus court qu'un en-tête</translation>
    </message>
    <message>
        <source>colour-map type %1</source>
        <translation>type de table des couleurs %1</translation>
    </message>
    <message>
        <source>image type %1</source>
        <translation>type d'image %1</translation>
    </message>
    <message>
        <source>colour-map entries of %1 bits</source>
        <translation>entrées de table des couleurs de %1 bits</translation>
    </message>
    <message>
        <source>colour-mapped image without a colour map</source>
        <translation>image indexée sans table des couleurs</translation>
    </message>
    <message>
        <source>colour-map indices of %1 bits</source>
        <translation>indices de table des couleurs de %1 bits</translation>
    </message>
    <message>
        <source>true-colour pixels of %1 bits</source>
        <translation>pixels en couleurs vraies de %1 bits</translation>
    </message>
    <message>
        <source>grey pixels of %1 bits</source>
        <translation>pixels gris de %1 bits</translation>
    </message>
    <message>
        <source>empty image of %1 x %2 pixels</source>
        <translation>image vide de %1 x %2 pixels</translation>
    </message>
    <message>
        <source>image ID and colour map reach past the end of the file</source>
        <translation>l'identifiant d'image et la table des couleurs dépassent la fin du fichier</translation>
    </message>
    <message>
        <source>the file ends after %1 of its %2 bytes</source>
        <translation>le fichier se termine après %1 de ses %2 octets</translation>
    </message>
    <message>
        <source>the file ends inside the image ID of %1 bytes</source>
        <translation>le fichier se termine dans l'identifiant d'image de %1 octets</translation>
    </message>
    <message>
        <source>the file ends inside the colour map of %1 bytes</source>
        <translation>le fichier se termine dans la table des couleurs de %1 octets</translation>
    </message>
    <message>
        <source>the file ends inside the run-length packets of stored row %1 of %2</source>
        <translation>le fichier se termine dans les paquets de plages de la ligne stockée %1 sur %2</translation>
    </message>
    <message>
        <source>Can not create TiffFileStruct!</source>
        <translation>Impossible de créer TiffFileStruct !</translation>
    </message>
    <message>
        <source>BigTIFF files are not supported!</source>
        <translation>Les fichiers BigTIFF ne sont pas pris en charge !</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>En-tête</translation>
    </message>
    <message>
        <source>the file ends inside the header</source>
        <translation>le fichier se termine dans l'en-tête</translation>
    </message>
    <message>
        <source>the first directory's offset %1 points into the header</source>
        <translation>la position %1 du premier répertoire pointe dans l'en-tête</translation>
    </message>
    <message>
        <source>the first directory's offset %1 lies past the end of the file (%2 bytes)</source>
        <translation>la position %1 du premier répertoire se trouve au-delà de la fin du fichier (%2 octets)</translation>
    </message>
    <message>
        <source>the directory at %1 has no entries</source>
        <translation>le répertoire à %1 n'a aucune entrée</translation>
    </message>
    <message>
        <source>the directory at %1 with %2 entries runs past the end of the file</source>
        <translation>le répertoire à %1 de %2 entrées dépasse la fin du fichier</translation>
    </message>
    <message>
        <source>the directory at %1 cannot be read</source>
        <translation>le répertoire à %1 ne peut pas être lu</translation>
    </message>
    <message>
        <source>the directory is empty</source>
        <translation>le répertoire est vide</translation>
    </message>
    <message>
        <source>Image width is zero!</source>
        <translation>La largeur de l'image est nulle !</translation>
    </message>
    <message>
        <source>Image height is zero!</source>
        <translation>La hauteur de l'image est nulle !</translation>
    </message>
    <message>
        <source>Invalid bit depth!</source>
        <translation>Profondeur de bits non valide !</translation>
    </message>
    <message>
        <source>the directory has no StripOffsets or TileOffsets</source>
        <translation>le répertoire n'a ni StripOffsets ni TileOffsets</translation>
    </message>
    <message>
        <source>unusable YCbCrSubSampling</source>
        <translation>YCbCrSubSampling inutilisable</translation>
    </message>
    <message>
        <source>YCbCr samples of %1 bits</source>
        <translation>échantillons YCbCr de %1 bits</translation>
    </message>
    <message>
        <source>unsupported PhotometricInterpretation %1</source>
        <translation>PhotometricInterpretation %1 non prise en charge</translation>
    </message>
    <message>
        <source>2 samples a pixel and no PhotometricInterpretation or ExtraSamples</source>
        <translation>2 échantillons par pixel et ni PhotometricInterpretation ni ExtraSamples</translation>
    </message>
    <message>
        <source>%1 samples a pixel and no PhotometricInterpretation</source>
        <translation>%1 échantillons par pixel et aucune PhotometricInterpretation</translation>
    </message>
    <message>
        <source>tile %1</source>
        <translation>tuile %1</translation>
    </message>
    <message>
        <source>strip %1</source>
        <translation>bande %1</translation>
    </message>
    <message>
        <source>%1: its compressed data does not decode</source>
        <translation>%1 : ses données compressées ne se décodent pas</translation>
    </message>
    <message>
        <source>%1 ends inside its compressed data</source>
        <translation>%1 se termine dans ses données compressées</translation>
    </message>
    <message>
        <source>%1 starts past the file</source>
        <translation>%1 commence après le fichier</translation>
    </message>
    <message>
        <source>%1 ends before its rows</source>
        <translation>%1 se termine avant ses lignes</translation>
    </message>
    <message>
        <source>image size %1 x %2 exceeds the reader limits</source>
        <translation>la taille d'image %1 x %2 dépasse les limites du lecteur</translation>
    </message>
    <message>
        <source>palette images of %1-bit%2 samples are not supported</source>
        <translation>les images à palette d'échantillons de %1 bits%2 ne sont pas prises en charge</translation>
    </message>
    <message>
        <source> floating-point</source>
        <translation> en virgule flottante</translation>
    </message>
    <message>
        <source>palette image without a colour map</source>
        <translation>image à palette sans table des couleurs</translation>
    </message>
    <message>
        <source>%1 colour map entries</source>
        <translation>%1 entrées de table des couleurs</translation>
    </message>
    <message>
        <source>%1 samples per pixel are too few for the colour model</source>
        <translation>%1 échantillons par pixel sont trop peu pour le modèle de couleur</translation>
    </message>
    <message>
        <source>%1 samples per pixel</source>
        <translation>%1 échantillons par pixel</translation>
    </message>
    <message>
        <source>invalid tile size %1 x %2</source>
        <translation>taille de tuile %1 x %2 non valide</translation>
    </message>
    <message>
        <source>a stored row of %1 pixels is too long</source>
        <translation>une ligne stockée de %1 pixels est trop longue</translation>
    </message>
    <message>
        <source>tiles of %1 x %2 are too large</source>
        <translation>des tuiles de %1 x %2 sont trop grandes</translation>
    </message>
    <message>
        <source>%1 offsets for %2 %3</source>
        <translation>%1 positions pour %2 %3</translation>
    </message>
    <message>
        <source>tiles</source>
        <translation>tuiles</translation>
    </message>
    <message>
        <source>strips</source>
        <translation>bandes</translation>
    </message>
    <message>
        <source>%1 runs past the file</source>
        <translation>%1 dépasse le fichier</translation>
    </message>
    <message>
        <source>the file would exceed 4 GiB, the largest size TIFF offsets can address</source>
        <translation>le fichier dépasserait 4 Gio, la plus grande taille que les positions TIFF peuvent adresser</translation>
    </message>
    <message>
        <source>Image types</source>
        <translation>Types d'image</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Select file to open</source>
        <translation>Choisir le fichier à ouvrir</translation>
    </message>
    <message>
        <source>Select one or more files to open</source>
        <translation>Choisir un ou plusieurs fichiers à ouvrir</translation>
    </message>
    <message>
        <source>The layers of the source are kept; the result is added on top of them as a new layer.</source>
        <translation>Les calques de la source sont conservés ; le résultat est ajouté au-dessus comme nouveau calque.</translation>
    </message>
    <message>
        <source>The layers of the source are merged: the result is saved as one flat picture.</source>
        <translation>Les calques de la source sont fusionnés : le résultat est enregistré comme une seule image aplatie.</translation>
    </message>
    <message>
        <source>Transparency</source>
        <comment>Attention</comment>
        <translation>Transparence</translation>
    </message>
    <message>
        <source>Profile</source>
        <comment>Attention</comment>
        <translation>Profil</translation>
    </message>
    <message>
        <source>EXIF/IPTC</source>
        <comment>Attention</comment>
        <translation>EXIF/IPTC</translation>
    </message>
    <message>
        <source>Layers</source>
        <comment>Attention</comment>
        <translation>Calques</translation>
    </message>
    <message>
        <source>Not Raster Layers</source>
        <comment>Attention</comment>
        <translation>Calques non pixellisés</translation>
    </message>
    <message>
        <source>Smart Objects</source>
        <comment>Attention</comment>
        <translation>Objets dynamiques</translation>
    </message>
    <message>
        <source>Paths</source>
        <comment>Attention</comment>
        <translation>Tracés</translation>
    </message>
    <message>
        <source>Selections</source>
        <comment>Attention</comment>
        <translation>Sélections</translation>
    </message>
    <message>
        <source>Color Space</source>
        <comment>Attention</comment>
        <translation>Espace colorimétrique</translation>
    </message>
    <message>
        <source>Bit Depth</source>
        <comment>Attention</comment>
        <translation>Profondeur de bits</translation>
    </message>
    <message>
        <source>Zorpa Info</source>
        <comment>Attention</comment>
        <translation>Infos Zorpa</translation>
    </message>
    <message>
        <source>Writing to a file with the extension '%1' will lose the: %2,
Change the format to '%3'</source>
        <comment>Attention</comment>
        <translation>L'écriture dans un fichier d'extension « %1 » fera perdre : %2,
Changez le format en « %3 »</translation>
    </message>
    <message>
        <source>Lost data</source>
        <comment>Attention</comment>
        <translation>Données perdues</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>[RIFF] the chunks are damaged or cut short</source>
        <translation>[RIFF] les blocs sont endommagés ou tronqués</translation>
    </message>
    <message>
        <source>[ANMF] the file holds no frame to show</source>
        <translation>[ANMF] le fichier ne contient aucune image à afficher</translation>
    </message>
    <message>
        <source>[image data] the data ends inside the picture</source>
        <translation>[données d'image] les données se terminent au milieu de l'image</translation>
    </message>
    <message>
        <source>[image data] the bitstream does not decode</source>
        <translation>[données d'image] le flux binaire ne se décode pas</translation>
    </message>
    <message>
        <source>[image data] the bitstream uses a feature libwebp does not decode</source>
        <translation>[données d'image] le flux binaire utilise une fonction que libwebp ne décode pas</translation>
    </message>
    <message>
        <source>[image data] the bitstream does not decode (status %1)</source>
        <translation>[données d'image] le flux binaire ne se décode pas (état %1)</translation>
    </message>
    <message>
        <source>[RIFF] the file cannot be read from its start</source>
        <translation>[RIFF] le fichier ne peut pas être lu depuis son début</translation>
    </message>
    <message>
        <source>[RIFF] %1 of the file's %2 bytes could be read</source>
        <translation>[RIFF] %1 des %2 octets du fichier ont pu être lus</translation>
    </message>
    <message>
        <source>[RIFF] the chunks or the header of the first frame do not read</source>
        <translation>[RIFF] les blocs ou l'en-tête de la première image ne se lisent pas</translation>
    </message>
    <message>
        <source>The image cannot be converted to RGB.</source>
        <translation>L'image ne peut pas être convertie en RVB.</translation>
    </message>
    <message>
        <source>The image is too large for WebP (at most 16383 pixels a side).</source>
        <translation>L'image est trop grande pour WebP (16383 pixels au plus par côté).</translation>
    </message>
    <message>
        <source>WebP encoding failed (error %1).</source>
        <translation>L'encodage WebP a échoué (erreur %1).</translation>
    </message>
    <message>
        <source>The text takes too many measurements to lay out</source>
        <translation>Le texte demande trop de mesures pour sa mise en page</translation>
    </message>
    <message>
        <source>the image data does not inflate (%1)</source>
        <translation>les données d'image ne se décompressent pas (%1)</translation>
    </message>
    <message>
        <source>the directory at %1 lies past the end of the file (%2 bytes)</source>
        <translation>le répertoire à %1 se trouve au-delà de la fin du fichier (%2 octets)</translation>
    </message>
    <message>
        <source>the directory at %1 with %2 entries runs past the end of the file (%3 bytes)</source>
        <translation>le répertoire à %1 de %2 entrées dépasse la fin du fichier (%3 octets)</translation>
    </message>
    <message>
        <source>the %1 values of tag %2%3 at offset %4 run past the end of the file (%5 bytes)</source>
        <translation>les %1 valeurs de la balise %2%3 à la position %4 dépassent la fin du fichier (%5 octets)</translation>
    </message>
    <message>
        <source>document path (not read back as a path)</source>
        <translation>tracé de document (non relu comme tracé)</translation>
    </message>
    <message>
        <source>its Deflate data does not inflate (%1)</source>
        <translation>ses données Deflate ne se décompressent pas (%1)</translation>
    </message>
    <message>
        <source>IDAT chunks are not consecutive!</source>
        <translation>Les blocs IDAT ne sont pas consécutifs !</translation>
    </message>
    <message>
        <source>Missing 'IDAT' chunk!</source>
        <translation>Bloc « IDAT » manquant !</translation>
    </message>
    <message>
        <source>Missing 'IEND' chunk!</source>
        <translation>Bloc « IEND » manquant !</translation>
    </message>
    <message>
        <source>Invalid color type!</source>
        <translation>Type de couleur non valide !</translation>
    </message>
    <message>
        <source>Unknown compression method!</source>
        <translation>Méthode de compression inconnue !</translation>
    </message>
    <message>
        <source>Unknown filter method!</source>
        <translation>Méthode de filtrage inconnue !</translation>
    </message>
    <message>
        <source>Unknown interlace method!</source>
        <translation>Méthode d'entrelacement inconnue !</translation>
    </message>
    <message>
        <source>Invalid palette size!</source>
        <translation>Taille de palette non valide !</translation>
    </message>
    <message>
        <source>Unknown profile compression method!</source>
        <translation>Méthode de compression du profil inconnue !</translation>
    </message>
    <message>
        <source>the %1 values of tag %2 at offset %3 run past the end of the file (%4 bytes), and tag %5 after them is not read</source>
        <translation>les %1 valeurs de la balise %2 à la position %3 dépassent la fin du fichier (%4 octets), et la balise %5 qui les suit n'est pas lue</translation>
    </message>
    <message>
        <source>the %1 values of tag %2 at offset %3 run past the end of the file (%4 bytes)</source>
        <translation>les %1 valeurs de la balise %2 à la position %3 dépassent la fin du fichier (%4 octets)</translation>
    </message>
    <message>
        <source>The file's texts need more memory than the limit of %1 MiB for a file of %2 KiB</source>
        <translation>Les textes du fichier demandent plus de mémoire que la limite de %1 Mio pour un fichier de %2 Kio</translation>
    </message>
    <message>
        <source>the value of tag %1 at offset %2 runs past the end of the file (%3 bytes)</source>
        <translation>la valeur de la balise %1 à la position %2 dépasse la fin du fichier (%3 octets)</translation>
    </message>
    <message>
        <source>, and tag %1 after it is not read</source>
        <translation>, et la balise %1 qui la suit n'est pas lue</translation>
    </message>
    <message>
        <source>the file ends before the sensor data does</source>
        <translation>le fichier se termine avant la fin des données du capteur</translation>
    </message>
    <message>
        <source>Work Path</source>
        <translation>Tracé de travail</translation>
    </message>
    <message>
        <source>Layer and mask information</source>
        <translation>Informations sur les calques et les masques</translation>
    </message>
    <message>
        <source>Color mode data</source>
        <translation>Données du mode colorimétrique</translation>
    </message>
    <message>
        <source>Image resources</source>
        <translation>Ressources d'image</translation>
    </message>
    <message>
        <source>Image resource</source>
        <translation>Ressource d'image</translation>
    </message>
    <message>
        <source>Image data</source>
        <translation>Données d'image</translation>
    </message>
    <message>
        <source>Layer record</source>
        <translation>Enregistrement de calque</translation>
    </message>
    <message>
        <source>Layer tree</source>
        <translation>Arborescence des calques</translation>
    </message>
    <message>
        <source>Global block</source>
        <translation>Bloc global</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Calque</translation>
    </message>
    <message>
        <source>block</source>
        <translation>bloc</translation>
    </message>
    <message>
        <source>channel</source>
        <translation>couche</translation>
    </message>
    <message>
        <source>the offset of the next directory at %1 runs past the end of the file (%2 bytes)</source>
        <translation>le décalage du répertoire suivant à %1 dépasse la fin du fichier (%2 octets)</translation>
    </message>
    <message>
        <source>The file makes more than %1 elements (copies that &quot;use&quot; makes included), the limit of one SVG file</source>
        <translation>Le fichier produit plus de %1 éléments (copies faites par « use » comprises), la limite d’un fichier SVG</translation>
    </message>
    <message>
        <source>The file makes more than %1 layers, the limit of one SVG file</source>
        <translation>Le fichier produit plus de %1 calques, la limite d’un fichier SVG</translation>
    </message>
    <message>
        <source>oval radial gradients (drawn as circles)</source>
        <translation>dégradés radiaux ovales (dessinés en cercles)</translation>
    </message>
    <message>
        <source>gradient strokes (drawn in one colour)</source>
        <translation>traits en dégradé (dessinés d’une seule couleur)</translation>
    </message>
    <message>
        <source>outlines of text (not drawn)</source>
        <translation>contours de texte (non dessinés)</translation>
    </message>
    <message>
        <source>focal radii of radial gradients (taken as 0)</source>
        <translation>rayons des foyers des dégradés radiaux (pris à 0)</translation>
    </message>
    <message>
        <source>blend modes (mix-blend-mode, drawn normal)</source>
        <translation>modes de fusion (mix-blend-mode, dessinés en normal)</translation>
    </message>
    <message>
        <source>text flowed into a shape (drawn on one line)</source>
        <translation>texte coulé dans une forme (dessiné sur une seule ligne)</translation>
    </message>
    <message>
        <source>letter spacing of text</source>
        <translation>espacement des lettres du texte</translation>
    </message>
    <message>
        <source>The file is larger than the program opens.</source>
        <translation>Le fichier est plus grand que ce que le programme ouvre.</translation>
    </message>
    <message>
        <source>Drawn otherwise than the source SVG file says, and written as drawn: %1</source>
        <translation>Dessiné autrement que ne l’indique le fichier SVG source, et écrit tel que dessiné : %1</translation>
    </message>
    <message>
        <source>gradient fills of text (drawn in one colour)</source>
        <translation>remplissages en dégradé du texte (dessinés d’une seule couleur)</translation>
    </message>
    <message>
        <source>stroke widths between whole pixels (rounded)</source>
        <translation>épaisseurs de contour entre deux pixels entiers (arrondies)</translation>
    </message>
    <message>
        <source>outlines of text</source>
        <translation>contours du texte</translation>
    </message>
    <message>
        <source>Drawn as the source SVG file says, but only an SVG file keeps: %1</source>
        <translation>Dessiné comme l’indique le fichier SVG source, mais seul un fichier SVG conserve : %1</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, before it</source>
        <translation>le fichier se termine après %1 octets, avant lui</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the %2 segment before it</source>
        <translation>le fichier se termine après %1 octets, dans le segment %2 qui le précède</translation>
    </message>
    <message>
        <source>the directory of its entries cannot be read</source>
        <translation>le répertoire de ses entrées est illisible</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, before the directory of its entries</source>
        <translation>le fichier se termine après %1 octets, avant le répertoire de ses entrées</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the entry “%2” and before the directory of its entries</source>
        <translation>le fichier se termine après %1 octets, dans l’entrée « %2 » et avant le répertoire de ses entrées</translation>
    </message>
    <message>
        <source>Frame header</source>
        <translation>En-tête de trame</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the directory of its entries</source>
        <translation>le fichier se termine après %1 octets, dans le répertoire de ses entrées</translation>
    </message>
    <message>
        <source>The folder %1 does not exist: %2 cannot be saved there</source>
        <translation>Le dossier %1 n'existe pas : %2 ne peut pas y être enregistré</translation>
    </message>
    <message>
        <source>its compressed data goes on past its %1 bytes</source>
        <translation>ses données compressées vont au-delà de ses %1 octets</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>copy</source>
        <translation>copie</translation>
    </message>
    <message>
        <source>This filter does not work on the smart object.</source>
        <translation>Cet effet ne fonctionne pas sur l'objet dynamique.</translation>
    </message>
    <message>
        <source>Smart Filter</source>
        <translation>Filtre dynamique</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Arrière-plan</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Calque %1</translation>
    </message>
    <message>
        <source>Alpha %1</source>
        <translation>Alpha %1</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>Groupe %1</translation>
    </message>
</context>
<context>
    <name>Gradient</name>
    <message>
        <source>New Gradient</source>
        <translation>Nouveau dégradé</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Do you want to delete %1?</source>
        <translation>Voulez-vous supprimer %1 ?</translation>
    </message>
    <message>
        <source>Import Gradients Library</source>
        <translation>Importer une bibliothèque de dégradés</translation>
    </message>
    <message>
        <source>Importing %1 replaces your gradients. Do you want to continue?</source>
        <translation>L'importation de %1 remplace vos dégradés. Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Gradients Library Files</source>
        <translation>Fichiers de bibliothèque de dégradés</translation>
    </message>
    <message>
        <source>Export Gradients Library</source>
        <translation>Exporter la bibliothèque de dégradés</translation>
    </message>
    <message>
        <source>Reverse Gradient</source>
        <translation>Inverser le dégradé</translation>
    </message>
</context>
<context>
    <name>GradientLibrary</name>
    <message>
        <source>New Gradient</source>
        <translation>Nouveau dégradé</translation>
    </message>
    <message>
        <source>Delete Gradient</source>
        <translation>Supprimer le dégradé</translation>
    </message>
    <message>
        <source>Import Library</source>
        <translation>Importer la bibliothèque</translation>
    </message>
    <message>
        <source>Export Library</source>
        <translation>Exporter la bibliothèque</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>GradientEditor</name>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
</context>
<context>
    <name>ImageWindow</name>
    <message>
        <source>After</source>
        <translation>Après</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Avant</translation>
    </message>
</context>
<context>
    <name>Guidelines</name>
    <message>
        <source>Guidelines is locked</source>
        <translation>Les repères sont verrouillés</translation>
    </message>
</context>
<context>
    <name>ColorDialog</name>
    <message>
        <source>Select Color</source>
        <translation>Choisir une couleur</translation>
    </message>
    <message>
        <source>ColorDialog</source>
        <translation>Sélecteur de couleur</translation>
    </message>
    <message>
        <source>Web Colors #</source>
        <translation>Couleurs Web #</translation>
    </message>
    <message>
        <source>Current color</source>
        <translation>Couleur actuelle</translation>
    </message>
    <message>
        <source>Previous color</source>
        <translation>Couleur précédente</translation>
    </message>
    <message>
        <source>Before the previous color</source>
        <translation>Avant-dernière couleur</translation>
    </message>
    <message>
        <source>Add to Custom Colors</source>
        <translation>Ajouter aux couleurs personnalisées</translation>
    </message>
    <message>
        <source>Custom colors</source>
        <translation>Couleurs personnalisées</translation>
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
        <translation>Avertissement</translation>
    </message>
</context>
<context>
    <name>ZorpaImage</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Processing image</source>
        <translation>Traitement de l'image</translation>
    </message>
    <message>
        <source>Error: unknown plugin mode</source>
        <translation>Erreur : mode de module externe inconnu</translation>
    </message>
    <message>
        <source>The parameters of this effect are too long to keep for the host application</source>
        <translation>Les paramètres de cet effet sont trop longs pour être conservés par l'application hôte</translation>
    </message>
    <message>
        <source>Error of parsing of parameter block</source>
        <translation>Erreur d'analyse du bloc de paramètres</translation>
    </message>
    <message>
        <source>Error of opening of archive</source>
        <translation>Erreur d'ouverture de l'archive</translation>
    </message>
    <message>
        <source>Error loading image data from host application</source>
        <translation>Erreur de chargement des données d'image depuis l'application hôte</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Erreur d'enregistrement des données d'image vers l'application hôte</translation>
    </message>
    <message>
        <source>The parameters from the host application cannot be used</source>
        <translation>Les paramètres de l'application hôte ne peuvent pas être utilisés</translation>
    </message>
</context>
<context>
    <name>NewsButton</name>
    <message>
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Notifications_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Notifications&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Nouvelles du programme : nouveaux cadres, mises à jour et offres.</translation>
    </message>
</context>
<context>
    <name>NewsWidgetsContainer</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>There is no news yet.</source>
        <translation>Pas encore de nouvelles.</translation>
    </message>
    <message>
        <source>There is no news: no news feed is set up.</source>
        <translation>Aucune nouvelle : aucun flux d'actualités n'est configuré.</translation>
    </message>
</context>
<context>
    <name>PrintFilter</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>No printer found</source>
        <translation>Aucune imprimante trouvée</translation>
    </message>
    <message>
        <source>PDF file</source>
        <translation>Fichier PDF</translation>
    </message>
    <message>
        <source>The PDF file could not be written: %1</source>
        <translation>Le fichier PDF n'a pas pu être écrit : %1</translation>
    </message>
    <message>
        <source>Print to a PDF file</source>
        <translation>Imprimer dans un fichier PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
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
        <translation>pouces</translation>
    </message>
    <message>
        <source>Document Profile</source>
        <translation>Profil du document</translation>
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
        <translation>po</translation>
    </message>
</context>
<context>
    <name>PostSignUI</name>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Click to choose your own picture</source>
        <translation>Cliquez pour choisir votre propre image</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>pixels</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>pouces</translation>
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
        <translation>points</translation>
    </message>
    <message>
        <source>picas</source>
        <translation>picas</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>pour cent</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Mesure</translation>
    </message>
    <message>
        <source>px</source>
        <comment>Short</comment>
        <translation>px</translation>
    </message>
    <message>
        <source>in</source>
        <comment>Short</comment>
        <translation>po</translation>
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
        <translation>Niveaux de gris</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RVB</translation>
    </message>
    <message>
        <source>CMYK</source>
        <translation>CMJN</translation>
    </message>
    <message>
        <source>Working %1 - %2</source>
        <translation>Espace de travail %1 - %2</translation>
    </message>
    <message>
        <source>Display%1 - %2</source>
        <translation>Écran%1 - %2</translation>
    </message>
    <message>
        <source>Import profile</source>
        <translation>Importer un profil</translation>
    </message>
    <message>
        <source>Incompatible profile color space</source>
        <translation>Espace colorimétrique du profil incompatible</translation>
    </message>
</context>
<context>
    <name>SaveOptionsBMPClass</name>
    <message>
        <source>Save as BMP:</source>
        <translation>Enregistrer en BMP :</translation>
    </message>
    <message>
        <source>Flip row order</source>
        <translation>Inverser l'ordre des lignes</translation>
    </message>
    <message>
        <source>Compress (RLE)</source>
        <translation>Compresser (RLE)</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparence</translation>
    </message>
</context>
<context>
    <name>SaveOptionsTGAClass</name>
    <message>
        <source>Save as TGA:</source>
        <translation>Enregistrer en TGA :</translation>
    </message>
    <message>
        <source>Compress (RLE)</source>
        <translation>Compresser (RLE)</translation>
    </message>
    <message>
        <source>Flip row order</source>
        <translation>Inverser l'ordre des lignes</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparence</translation>
    </message>
    <message>
        <source>Packed</source>
        <translation>Compacté</translation>
    </message>
</context>
<context>
    <name>WorkSpaceWindow</name>
    <message>
        <source>Blending Options...</source>
        <translation>Options de fusion...</translation>
    </message>
    <message>
        <source>Blending Options</source>
        <translation>Options de fusion</translation>
    </message>
</context>
<context>
    <name>Adjustments</name>
    <message>
        <source>Levels</source>
        <translation>Niveaux</translation>
    </message>
    <message>
        <source>Curves</source>
        <translation>Courbes</translation>
    </message>
    <message>
        <source>Brightness/Contrast</source>
        <translation>Luminosité/Contraste</translation>
    </message>
    <message>
        <source>Vibrance/Saturation</source>
        <translation>Vibrance/Saturation</translation>
    </message>
    <message>
        <source>HueSaturation</source>
        <translation>Teinte/Saturation</translation>
    </message>
    <message>
        <source>ColorBalance</source>
        <translation>Balance des couleurs</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Négatif</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Seuil</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Isohélie</translation>
    </message>
    <message>
        <source>Black &amp;&amp; White</source>
        <translation>Noir &amp;&amp; blanc</translation>
    </message>
    <message>
        <source>PhotoFilter</source>
        <translation>Filtre photo</translation>
    </message>
    <message>
        <source>GradientMapSolid</source>
        <translation>Courbe de transfert de dégradé</translation>
    </message>
    <message>
        <source>GradientMapNoise</source>
        <translation>Courbe de transfert de dégradé (bruit)</translation>
    </message>
    <message>
        <source>SelectiveColor</source>
        <translation>Correction sélective</translation>
    </message>
    <message>
        <source>3D LUT</source>
        <translation>LUT 3D</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Exposition</translation>
    </message>
</context>
<context>
    <name>Adj_HueSaturation</name>
    <message>
        <source>Master</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>Reds</source>
        <translation>Rouges</translation>
    </message>
    <message>
        <source>Yellows</source>
        <translation>Jaunes</translation>
    </message>
    <message>
        <source>Greens</source>
        <translation>Verts</translation>
    </message>
    <message>
        <source>Cyans</source>
        <translation>Cyans</translation>
    </message>
    <message>
        <source>Blues</source>
        <translation>Bleus</translation>
    </message>
    <message>
        <source>Magentas</source>
        <translation>Magentas</translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation>Coloriser</translation>
    </message>
    <message>
        <source>HueColorize</source>
        <translation>Teinte</translation>
    </message>
    <message>
        <source>SaturationColorize</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>LighnessColorize</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Teinte</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Lighness</source>
        <translation>Luminosité</translation>
    </message>
</context>
<context>
    <name>SelectiveColorUIClass</name>
    <message>
        <source>Reds</source>
        <translation>Rouges</translation>
    </message>
    <message>
        <source>Yellows</source>
        <translation>Jaunes</translation>
    </message>
    <message>
        <source>Greens</source>
        <translation>Verts</translation>
    </message>
    <message>
        <source>Cyans</source>
        <translation>Cyans</translation>
    </message>
    <message>
        <source>Blues</source>
        <translation>Bleus</translation>
    </message>
    <message>
        <source>Magentas</source>
        <translation>Magentas</translation>
    </message>
    <message>
        <source>Whites</source>
        <translation>Blancs</translation>
    </message>
    <message>
        <source>Neutrals</source>
        <translation>Neutres</translation>
    </message>
    <message>
        <source>Blacks</source>
        <translation>Noirs</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Relative</source>
        <translation>Relative</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Yallow</source>
        <translation>Jaune</translation>
    </message>
</context>
<context>
    <name>PhotoFilter</name>
    <message>
        <source>Warming Filter (85)</source>
        <translation>Filtre réchauffant (85)</translation>
    </message>
    <message>
        <source>Warming Filter (LBA)</source>
        <translation>Filtre réchauffant (LBA)</translation>
    </message>
    <message>
        <source>Warming Filter(81)</source>
        <translation>Filtre réchauffant (81)</translation>
    </message>
    <message>
        <source>Cooling Filter (80)</source>
        <translation>Filtre refroidissant (80)</translation>
    </message>
    <message>
        <source>Cooling Filter (LBB)</source>
        <translation>Filtre refroidissant (LBB)</translation>
    </message>
    <message>
        <source>Cooling Filter (82)</source>
        <translation>Filtre refroidissant (82)</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Violet</translation>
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
        <translation>Rouge profond (85)</translation>
    </message>
    <message>
        <source>Deep Blue (85)</source>
        <translation>Bleu profond (85)</translation>
    </message>
    <message>
        <source>Deep Emerald (85)</source>
        <translation>Émeraude profond (85)</translation>
    </message>
    <message>
        <source>Deep Yellow (85)</source>
        <translation>Jaune profond (85)</translation>
    </message>
    <message>
        <source>Underwater</source>
        <translation>Sous l'eau</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>outlineForeground_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Couleur du filtre&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cliquez sur la plaque pour choisir la couleur du filtre.</translation>
    </message>
    <message>
        <source>Lightness Coefficient</source>
        <translation>Densité</translation>
    </message>
    <message>
        <source>Preserve Luminocity</source>
        <translation>Conserver la luminosité</translation>
    </message>
</context>
<context>
    <name>CombinerUI</name>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Mode de fusion</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Opacité du fond</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Couches</translation>
    </message>
    <message>
        <source>Blend If</source>
        <translation>Fusion si</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>Ce calque</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>Calque sous-jacent</translation>
    </message>
</context>
<context>
    <name>EmbossEffect</name>
    <message>
        <source>Bevel</source>
        <translation>Biseau</translation>
    </message>
    <message>
        <source>BaseEmboss</source>
        <translation>Estampage</translation>
    </message>
    <message>
        <source>Scarf</source>
        <translation>Chanfrein</translation>
    </message>
</context>
<context>
    <name>Exposure</name>
    <message>
        <source>Exposure</source>
        <translation>Exposition</translation>
    </message>
</context>
<context>
    <name>Brushes</name>
    <message>
        <source>Defaults</source>
        <translation>Valeurs par défaut</translation>
    </message>
    <message>
        <source>Point Sample</source>
        <translation>Échantillon ponctuel</translation>
    </message>
    <message>
        <source>3 x 3 Average</source>
        <translation>Moyenne 3 x 3</translation>
    </message>
    <message>
        <source>5 x 5 Average</source>
        <translation>Moyenne 5 x 5</translation>
    </message>
    <message>
        <source>11 x 11 Average</source>
        <translation>Moyenne 11 x 11</translation>
    </message>
    <message>
        <source>31 x 31 Average</source>
        <translation>Moyenne 31 x 31</translation>
    </message>
    <message>
        <source>51 x 51 Average</source>
        <translation>Moyenne 51 x 51</translation>
    </message>
    <message>
        <source>Show Sampling Ring</source>
        <translation>Afficher l'anneau d'échantillonnage</translation>
    </message>
</context>
<context>
    <name>SampleTab</name>
    <message>
        <source>Fit To View</source>
        <translation>Ajuster à la vue</translation>
    </message>
    <message>
        <source>Fill View</source>
        <translation>Remplir la vue</translation>
    </message>
</context>
<context>
    <name>ChannelType</name>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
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
        <translation>Toutes les couches</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Couche</translation>
    </message>
    <message>
        <source>Clear state by setting linear data</source>
        <translation>Réinitialiser avec des données linéaires</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Color Model</source>
        <translation>Modèle colorimétrique</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Commentaires</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Created by</source>
        <translation>Créé par</translation>
    </message>
    <message>
        <source>Creating</source>
        <translation>Création</translation>
    </message>
    <message>
        <source>Cube dimension</source>
        <translation>Taille du cube</translation>
    </message>
    <message>
        <source>Curve table size</source>
        <translation>Taille de la table de courbe</translation>
    </message>
    <message>
        <source>Deselect all grid nodes</source>
        <translation>Désélectionner tous les nœuds</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Désélectionner</translation>
    </message>
    <message>
        <source>Error during saving of file</source>
        <translation>Erreur lors de l'enregistrement du fichier</translation>
    </message>
    <message>
        <source>Error: cube size is not the square of hald-level</source>
        <translation>Erreur : la taille du cube n'est pas le carré du niveau Hald</translation>
    </message>
    <message>
        <source>Exit with saving to preset</source>
        <translation>Quitter en enregistrant le préréglage</translation>
    </message>
    <message>
        <source>Exit without saving</source>
        <translation>Quitter sans enregistrer</translation>
    </message>
    <message>
        <source>Export LUT to specified file</source>
        <translation>Exporter la LUT dans un fichier</translation>
    </message>
    <message>
        <source>Export LUT</source>
        <translation>Exporter la LUT</translation>
    </message>
    <message>
        <source>File name not specified</source>
        <translation>Nom de fichier non indiqué</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>Nom du fichier :</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Interpolation method</source>
        <translation>Méthode d'interpolation</translation>
    </message>
    <message>
        <source>Invalid preset name</source>
        <translation>Nom de préréglage non valide</translation>
    </message>
    <message>
        <source>LUT Editor</source>
        <translation>Éditeur de LUT</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Luminance correction of current node</source>
        <translation>Correction de luminance du nœud actuel</translation>
    </message>
    <message>
        <source>Make Hald Image and write to file</source>
        <translation>Créer une image Hald et l'écrire dans un fichier</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Méthode</translation>
    </message>
    <message>
        <source>No data to save</source>
        <translation>Aucune donnée à enregistrer</translation>
    </message>
    <message>
        <source>Node Grid Size</source>
        <translation>Taille de la grille</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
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
        <translation>Remplacer le préréglage ?</translation>
    </message>
    <message>
        <source>Preset name not specified</source>
        <translation>Nom du préréglage non indiqué</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>Restore of initial state</source>
        <translation>Rétablir l'état initial</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Save to Hald image</source>
        <translation>Enregistrer en image Hald</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Select all grid nodes</source>
        <translation>Sélectionner tous les nœuds</translation>
    </message>
    <message>
        <source>Sizes</source>
        <translation>Tailles</translation>
    </message>
    <message>
        <source>Tetrahedral</source>
        <translation>Tétraédrique</translation>
    </message>
    <message>
        <source>Text data</source>
        <translation>Données texte</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation>Trilinéaire</translation>
    </message>
    <message>
        <source>Write to file</source>
        <translation>Écrire dans un fichier</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimale</translation>
    </message>
    <message>
        <source>Very Low</source>
        <translation>Très basse</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Basse</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Haute</translation>
    </message>
    <message>
        <source>Very High</source>
        <translation>Très haute</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximale</translation>
    </message>
</context>
<context>
    <name>PostSignUIClass</name>
    <message>
        <source>Use Sign</source>
        <translation>Ajouter :</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Contour</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Bold Style</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>Italic Style</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Souligné</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>Font</comment>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Stretch, %</source>
        <translation>Espacement, %</translation>
    </message>
    <message>
        <source>Image Scale</source>
        <comment>Font</comment>
        <translation>Échelle</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Niveaux de gris</translation>
    </message>
    <message>
        <source>Turn 90</source>
        <translation>Pivoter de 90°</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>signImageBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Image&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cliquez sur l'aperçu pour charger votre propre image (de préférence un PNG avec transparence).</translation>
    </message>
    <message>
        <source>page_Text Use Text</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Ajouter un texte ou un filigrane&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cochez la case pour ajouter un texte ou un filigrane à l'image.</translation>
    </message>
    <message>
        <source>signColorBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Texte&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cochez la case &lt;b&gt;Texte&lt;/b&gt; et tapez le texte dans le champ.</translation>
    </message>
    <message>
        <source>signTextBody_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Texte&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Tapez le texte dans le champ (250 caractères au plus) et appuyez sur &lt;b&gt;Entrée&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>signColorText_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Texte&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Pour changer la couleur du texte, cliquez sur la plaque et choisissez une nouvelle couleur dans la boîte de dialogue.</translation>
    </message>
    <message>
        <source>signColorOutline_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Contour&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Vous pouvez changer la couleur de la lueur externe dans la boîte de dialogue qui s'ouvre d'un clic sur la plaque. &lt;br&gt;Un clic droit réinitialise la couleur et vide la plaque.</translation>
    </message>
    <message>
        <source>signFontBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Police&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;La liste déroulante contient les polices du système utilisables pour le texte.</translation>
    </message>
    <message>
        <source>signFontName_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Police&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;La liste déroulante contient les polices du système utilisables pour le texte.</translation>
    </message>
    <message>
        <source>signFontBold_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Gras&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Met le texte en gras.</translation>
    </message>
    <message>
        <source>signFontItalic_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Italique&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Met le texte en italique.</translation>
    </message>
    <message>
        <source>signFontUnderline_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Souligné&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Souligne le texte.</translation>
    </message>
    <message>
        <source>signFontSize_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Taille&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Fixe la taille des caractères.</translation>
    </message>
    <message>
        <source>signFontStretch_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Étirement&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Resserre ou étire le texte en changeant l'espace entre les caractères.</translation>
    </message>
    <message>
        <source>signImgScale_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Échelle&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Redimensionne l'image insérée.</translation>
    </message>
    <message>
        <source>signImgGrayscale_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Niveaux de gris&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cochez la case pour passer l'image insérée en noir et blanc.</translation>
    </message>
    <message>
        <source>signOpacity_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Opacité&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Définit la transparence du texte ou de l'image.</translation>
    </message>
    <message>
        <source>signLocationBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Position&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Utilisez les flèches pour placer l'inscription. Vous pouvez déplacer le texte ou l'image vers n'importe quel côté, l'aligner avec les flèches diagonales ou le placer au centre de l'image.</translation>
    </message>
</context>
<context>
    <name>StyleName</name>
    <message>
        <source>ModernDarkShadow</source>
        <translation>Sombre</translation>
    </message>
    <message>
        <source>ModernLightShadow</source>
        <translation>Clair</translation>
    </message>
    <message>
        <source>ModernMidShadow</source>
        <translation>Intermédiaire</translation>
    </message>
    <message>
        <source>ModernStyle</source>
        <translation>Clair (plat)</translation>
    </message>
    <message>
        <source>ModernGray</source>
        <translation>Gris (plat)</translation>
    </message>
    <message>
        <source>ZorpaStyle</source>
        <translation>Classique clair</translation>
    </message>
    <message>
        <source>MidStyle</source>
        <translation>Classique intermédiaire</translation>
    </message>
    <message>
        <source>DarkStyle</source>
        <translation>Classique sombre</translation>
    </message>
</context>
<context>
    <name>ColorComponentClass</name>
    <message>
        <source>ColorComponent_Sliders_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Composantes de couleur&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Faites glisser un curseur ou tapez une valeur pour changer cette composante de la couleur.</translation>
    </message>
</context>
<context>
    <name>ColorDialogMenu</name>
    <message>
        <source>RGB</source>
        <translation>RVB</translation>
    </message>
    <message>
        <source>Lab</source>
        <translation>Lab</translation>
    </message>
    <message>
        <source>HSL</source>
        <translation>TSL</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Niveaux de gris</translation>
    </message>
    <message>
        <source>CMYK</source>
        <translation>CMJN</translation>
    </message>
    <message>
        <source>R</source>
        <comment>RGB</comment>
        <translation>R</translation>
    </message>
    <message>
        <source>G</source>
        <comment>RGB</comment>
        <translation>V</translation>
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
        <translation>T</translation>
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
        <translation>J</translation>
    </message>
    <message>
        <source>K</source>
        <comment>CMYK</comment>
        <translation>N</translation>
    </message>
</context>
<context>
    <name>Combiners</name>
    <message>
        <source>Pass Through</source>
        <translation>Transfert</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Dissolve</source>
        <translation>Fondu</translation>
    </message>
    <message>
        <source>Darken</source>
        <translation>Obscurcir</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Produit</translation>
    </message>
    <message>
        <source>Color Burn</source>
        <translation>Densité couleur +</translation>
    </message>
    <message>
        <source>Linear Burn</source>
        <translation>Densité linéaire +</translation>
    </message>
    <message>
        <source>Darker Color</source>
        <translation>Couleur plus foncée</translation>
    </message>
    <message>
        <source>Lighten</source>
        <translation>Éclaircir</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Superposition inverse</translation>
    </message>
    <message>
        <source>Color Dodge</source>
        <translation>Densité couleur -</translation>
    </message>
    <message>
        <source>Linear Dodge</source>
        <translation>Densité linéaire -</translation>
    </message>
    <message>
        <source>Lighter Color</source>
        <translation>Couleur plus claire</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Incrustation</translation>
    </message>
    <message>
        <source>Soft Light</source>
        <translation>Lumière tamisée</translation>
    </message>
    <message>
        <source>Hard Light</source>
        <translation>Lumière crue</translation>
    </message>
    <message>
        <source>Linear Light</source>
        <translation>Lumière linéaire</translation>
    </message>
    <message>
        <source>Vivid Light</source>
        <translation>Lumière vive</translation>
    </message>
    <message>
        <source>Pin Light</source>
        <translation>Lumière ponctuelle</translation>
    </message>
    <message>
        <source>Hard Mix</source>
        <translation>Mélange maximal</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Différence</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>Exclusion</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Soustraction</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Division</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Teinte</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Luminosity</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Linear Height</source>
        <translation>Hauteur linéaire</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>PassThrough_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Transfert&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Les calques du groupe se fondent avec ce qui est dessous comme s'ils n'étaient pas groupés.</translation>
    </message>
    <message>
        <source>Normal_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Normal&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Le calque recouvre ce qui est dessous ; son opacité le laisse transparaître.</translation>
    </message>
    <message>
        <source>Dissolve_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Fondu&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Des pixels épars du calque remplacent ceux du dessous ; moins l'opacité est forte, moins il y en a.</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Obscurcir&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Chaque couche garde la valeur la plus sombre du calque et du dessous.</translation>
    </message>
    <message>
        <source>Multiply_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Produit&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Multiplie les couleurs : le résultat est plus sombre ; le blanc ne change rien.</translation>
    </message>
    <message>
        <source>ColorBurn_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Densité couleur +&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Assombrit le dessous pour refléter la couleur du calque, avec plus de contraste.</translation>
    </message>
    <message>
        <source>LinearBurn_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Densité linéaire +&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Assombrit le dessous en baissant sa luminosité ; le blanc ne change rien.</translation>
    </message>
    <message>
        <source>DarkerColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Couleur plus foncée&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Garde la couleur la plus sombre dans l'ensemble, celle du calque ou celle du dessous.</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Éclaircir&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Chaque couche garde la valeur la plus claire du calque et du dessous.</translation>
    </message>
    <message>
        <source>Screen_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Superposition inverse&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Multiplie les couleurs inversées : le résultat est plus clair ; le noir ne change rien.</translation>
    </message>
    <message>
        <source>ColorDodge_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Densité couleur -&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Éclaircit le dessous pour refléter la couleur du calque, avec moins de contraste.</translation>
    </message>
    <message>
        <source>LinearDodge_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Densité linéaire -&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Additionne les couleurs : le résultat est plus clair ; le noir ne change rien.</translation>
    </message>
    <message>
        <source>LighterColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Couleur plus claire&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Garde la couleur la plus claire dans l'ensemble, celle du calque ou celle du dessous.</translation>
    </message>
    <message>
        <source>Overlay_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Incrustation&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Produit ou superposition inverse selon le dessous, en gardant ses hautes lumières et ses ombres.</translation>
    </message>
    <message>
        <source>SoftLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Lumière tamisée&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Assombrit ou éclaircit doucement selon la couleur du calque.</translation>
    </message>
    <message>
        <source>HardLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Lumière crue&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Produit ou superposition inverse selon la couleur du calque.</translation>
    </message>
    <message>
        <source>LinearLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Lumière linéaire&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Assombrit ou éclaircit en changeant la luminosité, selon la couleur du calque.</translation>
    </message>
    <message>
        <source>VividLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Lumière vive&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Assombrit ou éclaircit en changeant le contraste, selon la couleur du calque.</translation>
    </message>
    <message>
        <source>PinLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Lumière ponctuelle&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Remplace les couleurs selon la couleur du calque.</translation>
    </message>
    <message>
        <source>HardMix_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Mélange maximal&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Pousse chaque couche au maximum ou à zéro : le résultat a peu de couleurs.</translation>
    </message>
    <message>
        <source>Difference_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Différence&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Soustrait la couleur la plus sombre de la plus claire.</translation>
    </message>
    <message>
        <source>Exclusion_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Exclusion&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Comme Différence, avec moins de contraste.</translation>
    </message>
    <message>
        <source>Subtract_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Soustraction&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Soustrait la couleur du calque de ce qui est dessous.</translation>
    </message>
    <message>
        <source>Divide_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Division&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Divise ce qui est dessous par la couleur du calque.</translation>
    </message>
    <message>
        <source>Hue_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Teinte&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Prend la teinte du calque avec la saturation et la luminosité du dessous.</translation>
    </message>
    <message>
        <source>Saturation_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Saturation&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Prend la saturation du calque avec la teinte et la luminosité du dessous.</translation>
    </message>
    <message>
        <source>Color_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Couleur&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Prend la teinte et la saturation du calque avec la luminosité du dessous.</translation>
    </message>
    <message>
        <source>Luminosity_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luminosité&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Prend la luminosité du calque avec la teinte et la saturation du dessous.</translation>
    </message>
    <message>
        <source>LinearHeight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Hauteur linéaire&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Élève le dessous selon la luminosité du calque, de façon linéaire.</translation>
    </message>
    <message>
        <source>Height_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Hauteur&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Élève le dessous selon la luminosité du calque.</translation>
    </message>
</context>
<context>
    <name>GuidelinesUIClass</name>
    <message>
        <source>Guidelines</source>
        <translation>Repères</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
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
        <translation>Angle</translation>
    </message>
</context>
<context>
    <name>PresetsDialog</name>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Tout supprimer avant l'importation</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>Si le nom du préréglage est déjà utilisé, alors</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>Renommer et ajouter</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>PrintFilterCore</name>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>Print copies</source>
        <translation>Copies</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Paysage</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>Mise en page</translation>
    </message>
    <message>
        <source>Reset margins</source>
        <translation>Rétablir marges</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Échelle</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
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
        <translation>pouces</translation>
    </message>
    <message>
        <source>Fit to Page</source>
        <translation>Ajuster à la page</translation>
    </message>
    <message>
        <source>Print Frame</source>
        <translation>Imprimer un cadre</translation>
    </message>
    <message>
        <source> cm</source>
        <translation> cm</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Couleur de fond</translation>
    </message>
    <message>
        <source>Output Profile</source>
        <translation>Profil de sortie</translation>
    </message>
    <message>
        <source>OutputProfile_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Profil de sortie&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Le profil de couleur dans lequel l'image est convertie pour l'imprimante.</translation>
    </message>
    <message>
        <source>Copies per Page</source>
        <translation>Copies par page</translation>
    </message>
    <message>
        <source>Horizontally</source>
        <translation>Horizontalement</translation>
    </message>
    <message>
        <source>Vertically</source>
        <translation>Verticalement</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Espacement</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Glue Margins</source>
        <translation>Marges de collage</translation>
    </message>
    <message>
        <source>Page Numbers</source>
        <translation>Numéros de page</translation>
    </message>
    <message>
        <source>Lines of the cut</source>
        <translation>Traits de coupe</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Poster</source>
        <translation>Affiche</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimer...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>a pipe, device or socket, not a file of data</source>
        <translation>un tube, un périphérique ou un socket, pas un fichier de données</translation>
    </message>
</context>
<context>
    <name>SaveOptionsJpegClass</name>
    <message>
        <source>Quality</source>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>Save as Jpeg:</source>
        <translation>Enregistrer en JPEG :</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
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
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Save as PNG:</source>
        <translation>Enregistrer en PNG :</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparence</translation>
    </message>
    <message>
        <source>Interlaced</source>
        <translation>Entrelacé</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>Compression</source>
        <translation>Compression</translation>
    </message>
</context>
<context>
    <name>SaveOptionsPSDClass</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Save as PSD:</source>
        <translation>Enregistrer en PSD :</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparence</translation>
    </message>
    <message>
        <source>Exif/IPTC</source>
        <translation>Exif/IPTC</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Calques</translation>
    </message>
    <message>
        <source>Paths</source>
        <translation>Tracés</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
</context>
<context>
    <name>SaveOptionsTiffClass</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>JPEG Quality</source>
        <translation>Qualité JPEG</translation>
    </message>
    <message>
        <source>Save as TIF:</source>
        <translation>Enregistrer en TIF :</translation>
    </message>
    <message>
        <source>Compression</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>Byte order</source>
        <translation>Ordre des octets</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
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
        <translation>Ordre des pixels</translation>
    </message>
    <message>
        <source>Deflate</source>
        <translation>Deflate</translation>
    </message>
    <message>
        <source>Interleaved (RGBRGB)</source>
        <translation>Entrelacé (RVBRVB)</translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>Per channel (RRGGBB)</source>
        <translation>Par couche (RRVVBB)</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparence</translation>
    </message>
    <message>
        <source>EXIF / IPTC</source>
        <translation>EXIF / IPTC</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
</context>
<context>
    <name>SaveOptionsWebpClass</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Save as Webp:</source>
        <translation>Enregistrer en WebP :</translation>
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
        <translation>Sans perte</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualité</translation>
    </message>
</context>
<context>
    <name>SaveOptionsZorpaClass</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Save as Zorpa format:</source>
        <translation>Enregistrer au format Zorpa :</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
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
        <translation>Fond</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>Contour</translation>
    </message>
</context>
<context>
    <name>ShapesFillUIClass</name>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Couleur de police</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Couleur&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cliquez sur la plaque pour choisir la couleur.</translation>
    </message>
    <message>
        <source>Align with Layer</source>
        <translation>Aligner sur le calque</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Tramage</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Échelle</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Angle&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;La direction, en degrés.</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Lisser</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Par défaut</translation>
    </message>
</context>
<context>
    <name>ShapesStrokeUIClass</name>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Couleur de police</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Couleur&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cliquez sur la plaque pour choisir la couleur.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Par défaut</translation>
    </message>
</context>
<context>
    <name>SmartObjectLayerUIClass</name>
    <message>
        <source>Smart Object Properties</source>
        <translation>Propriétés de l'objet dynamique</translation>
    </message>
    <message>
        <source>Linked Smart Object</source>
        <translation>Objet dynamique lié</translation>
    </message>
    <message>
        <source>⚠ File Not Exist</source>
        <translation>⚠ Le fichier n'existe pas</translation>
    </message>
    <message>
        <source>Relink...</source>
        <translation>Relier à nouveau...</translation>
    </message>
    <message>
        <source>Update Modified Content</source>
        <translation>Mettre à jour le contenu modifié</translation>
    </message>
    <message>
        <source>Edit Contents</source>
        <translation>Modifier le contenu</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>Incorporer</translation>
    </message>
    <message>
        <source>Convert to Layers</source>
        <translation>Convertir en calques</translation>
    </message>
    <message>
        <source>Embeded Smart Object</source>
        <translation>Objet dynamique incorporé</translation>
    </message>
    <message>
        <source>Convert to Linked...</source>
        <translation>Convertir en lié...</translation>
    </message>
</context>
<context>
    <name>StrokeEffect</name>
    <message>
        <source>Inner</source>
        <translation>Intérieur</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Outer</source>
        <translation>Extérieur</translation>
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
        <translation>Question, avertissement ou message</translation>
    </message>
</context>
<context>
    <name>Zorpa::GPU</name>
    <message>
        <source>Your video card '%1' does not support line texture-mapping features.
Not all visualization features of this program will work</source>
        <translation>Votre carte graphique « %1 » ne prend pas en charge le placage de texture sur les lignes.
Toutes les fonctions d'affichage de ce programme ne fonctionneront pas</translation>
    </message>
    <message>
        <source>

Either the appropriate video card driver was not installed,
or your system was booted into Safe Mode (only limited services and drivers).
</source>
        <translation>

Soit le pilote de carte graphique approprié n'a pas été installé,
soit votre système a démarré en mode sans échec (services et pilotes limités).
</translation>
    </message>
    <message>
        <source>
Please send us the log file &quot;ZORPA.log&quot; to </source>
        <translation>
Veuillez nous envoyer le fichier journal &quot;ZORPA.log&quot; à </translation>
    </message>
</context>
<context>
    <name>Zorpa::GUI::ZorpaImage</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
</context>
<context>
    <name>Zorpa::TVelmoriaActionSet</name>
    <message>
        <source>The help cannot be opened: no program on this computer opens
%1</source>
        <translation>L'aide ne peut pas être ouverte : aucun programme de cet ordinateur n'ouvre
%1</translation>
    </message>
    <message>
        <source>The web site cannot be opened: no program on this computer opens
%1</source>
        <translation>Le site web ne peut pas être ouvert : aucun programme de cet ordinateur n'ouvre
%1</translation>
    </message>
    <message>
        <source>The home page cannot be opened: no program on this computer opens
%1</source>
        <translation>La page d'accueil ne peut pas être ouverte : aucun programme de cet ordinateur n'ouvre
%1</translation>
    </message>
</context>
<context>
    <name>Zorpa::ZorpaApplication</name>
    <message>
        <source>This file does not exist:</source>
        <translation>Ce fichier n'existe pas :</translation>
    </message>
    <message>
        <source>These files do not exist:</source>
        <translation>Ces fichiers n'existent pas :</translation>
    </message>
</context>
<context>
    <name>Shortcuts</name>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Exécuter</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Ouvrir une image</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>Enregistrer l'image</translation>
    </message>
    <message>
        <source>Print Image</source>
        <translation>Imprimer l'image</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Fit Image</source>
        <translation>Ajuster l'image</translation>
    </message>
    <message>
        <source>Actual Pixels</source>
        <translation>Taille réelle</translation>
    </message>
</context>
<context>
    <name>Zorpa::GPU::GPUWidget</name>
    <message>
        <source>Videocard &lt;%1&gt; not supported required caps:
</source>
        <translation>La carte graphique &lt;%1&gt; ne prend pas en charge les fonctions requises :
</translation>
    </message>
    <message>
        <source> Too small texture size: %1x%1
</source>
        <translation> Taille de texture trop petite : %1x%1
</translation>
    </message>
    <message>
        <source> Not enough blend stages: %1
</source>
        <translation> Pas assez d'étages de mélange : %1
</translation>
    </message>
    <message>
        <source> Not supported texture format: %1
</source>
        <translation> Format de texture non pris en charge : %1
</translation>
    </message>
    <message>
        <source> Line texture-mapping is not supported
</source>
        <translation> Le placage de texture sur les lignes n'est pas pris en charge
</translation>
    </message>
    <message>
        <source>Can't initialize hardware accelerator:
</source>
        <translation>Impossible d'initialiser l'accélérateur matériel :
</translation>
    </message>
    <message>
        <source>No graphic 3d accelerator has been found.
</source>
        <translation>Aucun accélérateur graphique 3D n'a été trouvé.
</translation>
    </message>
    <message>
        <source>Your video card '%1' does not support line texture-mapping features.
Not all visualization features of this program will work</source>
        <translation>Votre carte graphique « %1 » ne prend pas en charge le placage de texture sur les lignes.
Toutes les fonctions d'affichage de ce programme ne fonctionneront pas</translation>
    </message>
    <message>
        <source>

Either the appropriate video card driver was not installed,
or your system was booted into Safe Mode (only limited services and drivers).
</source>
        <translation>

Soit le pilote de carte graphique approprié n'a pas été installé,
soit votre système a démarré en mode sans échec (services et pilotes limités).
</translation>
    </message>
    <message>
        <source>
Please send us the log file &quot;ZORPA.log&quot; to </source>
        <translation>
Veuillez nous envoyer le fichier journal &quot;ZORPA.log&quot; à </translation>
    </message>
</context>
<context>
    <name>Adj_BlackAndWhiteUIClass</name>
    <message>
        <source>Coloration</source>
        <translation>Coloration</translation>
    </message>
</context>
<context>
    <name>Adj_BrightnessContrastUIClass</name>
    <message>
        <source>Brightness</source>
        <translation>Luminosité</translation>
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
        <translation>Auto</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Couche</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Options...</translation>
    </message>
    <message>
        <source>Sample in image to set black point</source>
        <translation>Cliquer dans l'image pour définir le point noir</translation>
    </message>
    <message>
        <source>Sample in image to set gray point</source>
        <translation>Cliquer dans l'image pour définir le point gris</translation>
    </message>
    <message>
        <source>Sample in image to set white point</source>
        <translation>Cliquer dans l'image pour définir le point blanc</translation>
    </message>
    <message>
        <source>Spline Mode</source>
        <translation>Mode points</translation>
    </message>
    <message>
        <source>Pen Mode</source>
        <translation>Mode crayon</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Lisser</translation>
    </message>
    <message>
        <source>Sample in image to add curve point</source>
        <translation>Cliquer dans l'image pour ajouter un point à la courbe</translation>
    </message>
</context>
<context>
    <name>Adj_ExposureUIClass</name>
    <message>
        <source>Exposure</source>
        <translation>Exposition</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Décalage</translation>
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
        <translation>Coloriser</translation>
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
        <translation>Exporter la LUT</translation>
    </message>
    <message>
        <source>Import LUT</source>
        <translation>Importer une LUT</translation>
    </message>
    <message>
        <source>Delete LUT</source>
        <translation>Supprimer la LUT</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Interpolation method</source>
        <translation>Méthode d'interpolation</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Méthode</translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation>Trilinéaire</translation>
    </message>
    <message>
        <source>Tetrahedral</source>
        <translation>Tétraédrique</translation>
    </message>
</context>
<context>
    <name>Adj_LevelsUIClass</name>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Couche</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Options...</translation>
    </message>
    <message>
        <source>Sample in image to set black point</source>
        <translation>Cliquer dans l'image pour définir le point noir</translation>
    </message>
    <message>
        <source>Sample in image to set gray point</source>
        <translation>Cliquer dans l'image pour définir le point gris</translation>
    </message>
    <message>
        <source>Sample in image to set white point</source>
        <translation>Cliquer dans l'image pour définir le point blanc</translation>
    </message>
    <message>
        <source>Input levels</source>
        <translation>Niveaux d'entrée</translation>
    </message>
    <message>
        <source>Output levels</source>
        <translation>Niveaux de sortie</translation>
    </message>
</context>
<context>
    <name>Adj_PosterizeUIClass</name>
    <message>
        <source>Levels</source>
        <translation>Niveaux</translation>
    </message>
</context>
<context>
    <name>Adj_ThresholdUIClass</name>
    <message>
        <source>Threshold</source>
        <translation>Seuil</translation>
    </message>
</context>
<context>
    <name>Adj_VibranceSaturationUIClass</name>
    <message>
        <source>Vibrance</source>
        <translation>Vibrance</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
</context>
<context>
    <name>ColorBalance</name>
    <message>
        <source>Shadows</source>
        <translation>Tons foncés</translation>
    </message>
    <message>
        <source>Midtones</source>
        <translation>Tons moyens</translation>
    </message>
    <message>
        <source>Highlights</source>
        <translation>Tons clairs</translation>
    </message>
    <message>
        <source>Preserve Luminocity</source>
        <translation>Conserver la luminosité</translation>
    </message>
    <message>
        <source>Cyan Red</source>
        <translation>Cyan – Rouge</translation>
    </message>
    <message>
        <source>Green Magenta</source>
        <translation>Vert – Magenta</translation>
    </message>
    <message>
        <source>Magenta Green</source>
        <translation>Magenta – Vert</translation>
    </message>
    <message>
        <source>Blue Yellow</source>
        <translation>Bleu – Jaune</translation>
    </message>
    <message>
        <source>Yellow Blue</source>
        <translation>Jaune – Bleu</translation>
    </message>
</context>
<context>
    <name>ColorOverlayUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Mode de fusion</translation>
    </message>
    <message>
        <source>Color Overlay</source>
        <translation>Incrustation couleur</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Couleur&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cliquez sur la plaque pour choisir la couleur.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
</context>
<context>
    <name>ColorStrokeUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Mode de fusion</translation>
    </message>
    <message>
        <source>Color Stroke</source>
        <translation>Contour de couleur</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Couleur&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cliquez sur la plaque pour choisir la couleur.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Adoucir</translation>
    </message>
</context>
<context>
    <name>DropShadowUIClass</name>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Mode de fusion</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Couleur&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cliquez sur la plaque pour choisir la couleur.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Drop Shadow</source>
        <translation>Ombre portée</translation>
    </message>
    <message>
        <source>Layer Knocks Out</source>
        <translation>Le calque masque l'ombre portée</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Grossi</translation>
    </message>
</context>
<context>
    <name>EmbossUIClass</name>
    <message>
        <source>Up</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Layer appears to extrude</source>
        <translation>Le calque semble en relief</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Layer appears to recede</source>
        <translation>Le calque semble en creux</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>Estampage</translation>
    </message>
    <message>
        <source>Highlight Mode</source>
        <translation>Mode des tons clairs</translation>
    </message>
    <message>
        <source>Highlight Opacity</source>
        <translation>Opacité des tons clairs</translation>
    </message>
    <message>
        <source>Shadow Mode</source>
        <translation>Mode des ombres</translation>
    </message>
    <message>
        <source>Shadow Opacity</source>
        <translation>Opacité des ombres</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Couleur&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cliquez sur la plaque pour choisir la couleur.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Bordure</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Profondeur</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Adoucir</translation>
    </message>
</context>
<context>
    <name>GradientMapNoise</name>
    <message>
        <source>A:</source>
        <translation>A :</translation>
    </message>
    <message>
        <source>B:</source>
        <translation>B :</translation>
    </message>
    <message>
        <source>G:</source>
        <translation>V :</translation>
    </message>
    <message>
        <source>H:</source>
        <translation>T :</translation>
    </message>
    <message>
        <source>L:</source>
        <translation>L :</translation>
    </message>
    <message>
        <source>R:</source>
        <translation>R :</translation>
    </message>
    <message>
        <source>S:</source>
        <translation>S :</translation>
    </message>
    <message>
        <source>Color model</source>
        <translation>Modèle colorimétrique</translation>
    </message>
    <message>
        <source>Roughness</source>
        <translation>Rugosité</translation>
    </message>
    <message>
        <source>Random Seed</source>
        <translation>Graine aléatoire</translation>
    </message>
    <message>
        <source>Dithering</source>
        <translation>Tramage</translation>
    </message>
    <message>
        <source>Add transparency</source>
        <translation>Ajouter de la transparence</translation>
    </message>
    <message>
        <source>HSB</source>
        <translation>TSL</translation>
    </message>
    <message>
        <source>LAB</source>
        <translation>Lab</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RVB</translation>
    </message>
</context>
<context>
    <name>GradientMapSolid</name>
    <message>
        <source>Smoothness</source>
        <translation>Lissage</translation>
    </message>
    <message>
        <source>Use alpha gradient</source>
        <translation>Utiliser le dégradé alpha</translation>
    </message>
</context>
<context>
    <name>InnerGlowUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Mode de fusion</translation>
    </message>
    <message>
        <source>Choke</source>
        <translation>Maculage</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Couleur&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cliquez sur la plaque pour choisir la couleur.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Inner Glow</source>
        <translation>Lueur interne</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Étendue</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
</context>
<context>
    <name>InnerShadowUIClass</name>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Mode de fusion</translation>
    </message>
    <message>
        <source>Choke</source>
        <translation>Maculage</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Couleur&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cliquez sur la plaque pour choisir la couleur.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Inner Shadow</source>
        <translation>Ombre interne</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
</context>
<context>
    <name>LUT</name>
    <message>
        <source>Choose 3DLUT file</source>
        <translation>Choisir un fichier LUT 3D</translation>
    </message>
</context>
<context>
    <name>OuterGlowUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Mode de fusion</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Couleur&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cliquez sur la plaque pour choisir la couleur.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Outer Glow</source>
        <translation>Lueur externe</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Étendue</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Grossi</translation>
    </message>
</context>
<context>
    <name>SatinUIClass</name>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Mode de fusion</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Couleur&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cliquez sur la plaque pour choisir la couleur.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Inverser</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Satin</source>
        <translation>Satin</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
</context>
<context>
    <name>ToneChannels</name>
    <message>
        <source>RGB</source>
        <translation>RVB</translation>
    </message>
    <message>
        <source>CMYK</source>
        <translation>CMJN</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
</context>
</TS>
