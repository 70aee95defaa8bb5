<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CombinerUIClass</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blend If</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EvalProgressBar</name>
    <message>
        <source>Cancel</source>
        <comment>progress bar button</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <comment>progress bar button</comment>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load a frame parameters from preset file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BTN_LOAD_PRESET_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the current frame parameters into preset file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BTN_SAVE_PRESET_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Stroke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BTN_SHOWSTROKES_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>btnRun HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Pack Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excluded Stroke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BTN_MASK_REDPEN_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pencil Eraser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BTN_ERASETOOL_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Rod Combo Categories Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Rod Combo Tools Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip Texture Vertical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>classic Flip Texture Vertical Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mirror Texture to Align</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>classic Mirror Texture to Align Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>classic Average Brightness Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>classic Rotate90 Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate 90°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>classic Panel Texture Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>classic Frame Width Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>classic Texture Brightness Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Texture Brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>classic Outer Placing Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outer Placing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>classic Scale Image to Frame Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale Image to Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>classic 3D Use3D Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>classic 3D Light Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>classic 3D Contrast Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>classic 3D Convexity Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surface Convexity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>classic 3D BevelWidth Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bevel Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Object Flip Texture Vertical Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip Texture Horizontal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Object Flip Texture Horizontal Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tumble Texture in Corners</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Object Tumble Texture in Corner Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tumble Texture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Object Tumble TextureHint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Object Panel Texture Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Object Frame Width Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Object Texture Brightness Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Object Scale Image to Frame Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Object Transparent Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Object Frame Color Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Object Random Texture Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Random Texture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Object Random Seed Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Random Seed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Stroke Frame Color Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Stroke MainColor hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Stroke Transparent Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Stroke Frame Width Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Stroke Stroke Width Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stroke Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Stroke Stroke Count Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stroke Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Stroke Stroke Length Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stroke Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Stroke Randon Seed Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_RStroke Frame Color Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_RStroke MainColor Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_RStroke Transparent Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_RStroke Frame Width Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_RStroke Border Width Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Border Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_RStroke Stroke Width hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_RStroke Stroke Count Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_RStroke Stroke Length Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_RStroke Random Seed Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Corner BackGround Color Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Corner MainColorBase Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Corner Transparent Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Corner Curl Color Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curl Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Corner cornerColorSide hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Corner Torsion Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Torsion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Corner Obliquity hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obliquity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Corner cornerSloppin hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Corner Gradient Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Square Transparent Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Square Color Gradient Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Gradient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Square Outer Frame Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outer Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Square Square Color Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Square Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Square Main Color Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Square random Colors Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Random Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Square Outer Frame Width Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outer Frame Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Square Square Cont Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Square Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Square Inner Frame Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inner Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Square Squarw Color Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Square Random Colors hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Square Inner Frame Width Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inner Frame Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Square Max Square Count Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Square Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Square Random Seed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Torn Frame Color Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Torn MainColor Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Torn Transparent Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Torn Frame Width Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Torn Merge Level Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Torn Random Seed Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Torn EdgeColor Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edge Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Torn EdgeColor Apply Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edge Color Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Rod Frame Color hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Rod Main Color Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Rod Transparent hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Rod Frame Width Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Rod Density Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Density</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Rod Random Seed Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Size X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Size Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverse Stroke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Soft frame color hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Soft main color hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Soft transparent hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Soft frame width hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Soft frame Type hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Soft softTypeCombo Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Soft Inverse gradient Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inverse Gradient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Soft SubFrame Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SubFrame Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Soft Circle Radius Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iceSymmetric_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symmetric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Ice Frame Color Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ice Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Ice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iceWidth_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pattern_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dissolving_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dissolving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iceDensity_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ice Density</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voluminosity_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Homogeneity_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Homogeneity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iceSeed_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Blur Frame Width Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Blur blurRadius Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Blur Frame Color Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overlay Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Blur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Blur Opacity Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boundary Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Blur Line Color Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Blur Line Width Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width in pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Blur No Scale Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Blur Keep Image Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Image Ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Blur Keep Border Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Border Ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inner Image Shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Blur Shift Horiz Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Blur Shift Vert Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Texture Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Face Texture Scale Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Texture Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Face Texture Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Face Simple Mosaic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simple Mosaic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Face Mirror Mosaic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mirror Mosaic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Face Texture Generation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Texture Generation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underlayer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Face facePointS hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Face Brightness Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Face Contrast Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page_Face Contrast Degree Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast Degree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>faceDistortian_2_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distortian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HINT Colors</source>
        <comment>page Glamour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colors</source>
        <comment>page Glamour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters</source>
        <comment>page Glamour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HINT Threshold</source>
        <comment>page Glamour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threshold</source>
        <comment>Portreiture</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HINT Smoothness</source>
        <comment>page Glamour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smoothness</source>
        <comment>page Glamour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Mixer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Mixer HINT</source>
        <comment>page Color Mixer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tint HINT</source>
        <comment>page Color Mixer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BW_PARAM_HINT</source>
        <comment>Black and White</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Param</source>
        <comment>Black and White</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Shifter HINT</source>
        <comment>page ColorShift</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturation HINT</source>
        <comment>page ColorShift</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lightness HINT</source>
        <comment>page ColorShift</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matrix Red HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red</source>
        <comment>page Matrix</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matrix Green HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green</source>
        <comment>page Matrix</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matrix Blue HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue</source>
        <comment>page Matrix</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colors</source>
        <comment>page_TwoKeys</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HINT Black</source>
        <comment>page_TwoKeys</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black</source>
        <comment>page_TwoKeys</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HINT White</source>
        <comment>page_TwoKeys</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White</source>
        <comment>page_TwoKeys</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halftone_Posterize_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HT_Pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halftone_Step_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halftone_Size_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halftone_Brightness_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halftone_Color_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>halftoneColorPad_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Partout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>partoutFrameWidth_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Width Partout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>partoutFrameColor_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>partoutShearWidth_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shear Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>partoutShearColor_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>partoutShearSlope_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shear Slope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outside</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inside</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>partoutShadowPlay_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shadow Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>partoutSunPoint_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>partoutCornerSize_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutting Corners</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>partoutCornerRounded_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>partoutCornerFully_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>partoutAddClassic_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Classic Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vintageFrameColor_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Color</source>
        <comment>Vintage Frame</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vintageTransparent_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vintageSize_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <comment>Vintage Frame</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vintageOpacity_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opacity</source>
        <comment>Vintage Frame</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vintageShape_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shape</source>
        <comment>Vintage Frame</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vintageSmooth_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smooth Transition</source>
        <comment>Vintage Frame</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vintageOffset_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stripeStripeCount_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stripe Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stripeStripeSlope_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stripe Slope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stripeStripeBend_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stripe Bend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stripeStartAlign_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Stripe Align</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stripeStartWidth_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Stripe Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stripeSplitterWidth_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Splitter Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stripeSplitterColor_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Splitter Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stripeHueDelta_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hue (Delta)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stripeSatDelta_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturation (Delta)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stripeLumDelta_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Luminance (Delta)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stripeColorize_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stripeColor_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RandomShape_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Random Shape</source>
        <comment>Button</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RandomColors_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Random Colors</source>
        <comment>Button</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sundries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel Shifts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red shift_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green shift_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue shift_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interlacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interlacing method_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interlacing method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interlacing step_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interlacing step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interlacing contrast_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interlacing contrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interlacing opacity_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interlacing opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise opacity_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift and Stretches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min/Max Height_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min/Max Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min/Max Width_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min/Max Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coef Shifts_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coef Shifts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simple Shifts Density_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simple Shifts Density</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simple Stretches Density_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simple Stretches Density</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min/Max Stretches_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min/Max Stretches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inverse Shifts Density_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inverse Shifts Density</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inverse Image_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inverse Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Random Seed_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pen Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pen Size_HINT</source>
        <comment>page Focus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pen Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filled with color_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filled with color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chess field_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;Chess field&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opacity_HINT</source>
        <comment>PenParam</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opacity</source>
        <comment>PenParam</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkSpace</name>
    <message>
        <source>Guidelines Dialog...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GuidelinesDlg_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guideline Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GuidelineDelete_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ClearGuidelines_HINT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock Guidelines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LockGuidelines_HINT</source>
        <translation type="unfinished"></translation>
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
</TS>
