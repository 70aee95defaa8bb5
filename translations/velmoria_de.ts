<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CombinerUIClass</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Mischmodus</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Flächendeckkraft</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanäle</translation>
    </message>
    <message>
        <source>Blend If</source>
        <translation>Mischen, wenn</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>Diese Ebene</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>Darunter liegende Ebene</translation>
    </message>
</context>
<context>
    <name>EvalProgressBar</name>
    <message>
        <source>Cancel</source>
        <comment>progress bar button</comment>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stop</source>
        <comment>progress bar button</comment>
        <translation>Stopp</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Speichern...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;help...</source>
        <translation>&amp;Hilfe...</translation>
    </message>
    <message>
        <source>ZORPA web-site</source>
        <translation>ZORPA-Website</translation>
    </message>
    <message>
        <source>About ZORPA</source>
        <translation>Über ZORPA</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ausführen</translation>
    </message>
    <message>
        <source>%1 home page...</source>
        <translation>%1 Startseite...</translation>
    </message>
    <message>
        <source>Batch processing...</source>
        <translation>Stapelverarbeitung...</translation>
    </message>
</context>
<context>
    <name>MacMenuBar</name>
    <message>
        <source>Load preset...</source>
        <translation>Vorgabe laden...</translation>
    </message>
    <message>
        <source>Save preset...</source>
        <translation>Vorgabe speichern...</translation>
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
        <translation>Parameter des Effekts aus einer Vorgabendatei laden</translation>
    </message>
    <message>
        <source>BTN_LOAD_PRESET_HINT</source>
        <translation>Lädt die Parameter des aktuellen Effekts aus einer Vorgabendatei.</translation>
    </message>
    <message>
        <source>Save the current frame parameters into preset file</source>
        <translation>Parameter des Effekts in einer Vorgabendatei speichern</translation>
    </message>
    <message>
        <source>BTN_SAVE_PRESET_HINT</source>
        <translation>Speichert die aktuellen Parameter des Effekts in einer Vorgabendatei.</translation>
    </message>
    <message>
        <source>Show Stroke</source>
        <translation>Strich zeigen</translation>
    </message>
    <message>
        <source>BTN_SHOWSTROKES_HINT</source>
        <translation>Zeigt oder verbirgt die über das Bild gezeichneten Stiftstriche.</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>btnRun HINT</source>
        <translation>Wendet den aktuellen Effekt auf das Bild an.</translation>
    </message>
    <message>
        <source>Frame Pack Manager</source>
        <translation>Rahmenpaket-Verwaltung</translation>
    </message>
    <message>
        <source>Excluded Stroke</source>
        <translation>Ausschlussstrich</translation>
    </message>
    <message>
        <source>BTN_MASK_REDPEN_HINT</source>
        <translation>Maskenstift: Übermalen Sie die Teile des Bilds, die der Effekt auslassen soll. Rechtsklick auf das Bild für Größe, Farbe und Deckkraft des Stifts.</translation>
    </message>
    <message>
        <source>Pencil Eraser</source>
        <translation>Radierer</translation>
    </message>
    <message>
        <source>BTN_ERASETOOL_HINT</source>
        <translation>Radierer: entfernt Striche des Maskenstifts. Rechtsklick auf das Bild für die Größe des Radierers.</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <source>page_Rod Combo Categories Hint</source>
        <translation>Wählt die Gruppe der Effekte: Rahmen oder Effekte.</translation>
    </message>
    <message>
        <source>page_Rod Combo Tools Hint</source>
        <translation>Wählt den Effekt der gewählten Gruppe.</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Vorgaben</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>Die Vorgaben des aktuellen Effekts; eine Auswahl übernimmt ihre Parameter.</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>Speichert die aktuellen Parameter als Vorgabe unter einem Namen Ihrer Wahl.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>Löscht die gewählte Vorgabe.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>Stellt die Parameter der gewählten Vorgabe wieder her.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>Flip Texture Vertical</source>
        <translation>Textur vertikal spiegeln</translation>
    </message>
    <message>
        <source>classic Flip Texture Vertical Hint</source>
        <translation>Stellt die Rahmentextur auf den Kopf.</translation>
    </message>
    <message>
        <source>Mirror Texture to Align</source>
        <translation>Textur zum Ausrichten spiegeln</translation>
    </message>
    <message>
        <source>classic Mirror Texture to Align Hint</source>
        <translation>Spiegelt die Textur, damit ihre Stücke an den Ecken ohne Naht zusammentreffen.</translation>
    </message>
    <message>
        <source>Average Brightness</source>
        <translation>Mittlere Helligkeit</translation>
    </message>
    <message>
        <source>classic Average Brightness Hint</source>
        <translation>Gleicht die Helligkeit der Textur entlang des Rahmens aus.</translation>
    </message>
    <message>
        <source>classic Rotate90 Hint</source>
        <translation>Dreht die Textur um 90 Grad.</translation>
    </message>
    <message>
        <source>Rotate 90°</source>
        <translation>90° drehen</translation>
    </message>
    <message>
        <source>classic Panel Texture Hint</source>
        <translation>Die Textur des Rahmens: Wählen Sie eine aus der Bibliothek oder laden Sie eine Bilddatei.</translation>
    </message>
    <message>
        <source>classic Frame Width Hint</source>
        <translation>Breite des Rahmens.</translation>
    </message>
    <message>
        <source>Frame Width</source>
        <translation>Rahmenbreite</translation>
    </message>
    <message>
        <source>classic Texture Brightness Hint</source>
        <translation>Helligkeit der Rahmentextur.</translation>
    </message>
    <message>
        <source>Texture Brightness</source>
        <translation>Texturhelligkeit</translation>
    </message>
    <message>
        <source>classic Outer Placing Hint</source>
        <translation>Setzt den Rahmen um das Bild statt über seine Ränder; das Bild wird größer.</translation>
    </message>
    <message>
        <source>Outer Placing</source>
        <translation>Außen anordnen</translation>
    </message>
    <message>
        <source>classic Scale Image to Frame Hint</source>
        <translation>Verkleinert das Bild, sodass das ganze Bild im Rahmen bleibt.</translation>
    </message>
    <message>
        <source>Scale Image to Frame</source>
        <translation>Bild an Rahmen anpassen</translation>
    </message>
    <message>
        <source>classic 3D Use3D Hint</source>
        <translation>Gibt dem Rahmen ein abgeschrägtes, erhabenes Aussehen.</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>classic 3D Light Hint</source>
        <translation>Richtung des Lichts, das auf die Fase fällt.</translation>
    </message>
    <message>
        <source>classic 3D Contrast Hint</source>
        <translation>Kontrast von Licht und Schatten auf der Fase.</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>classic 3D Convexity Hint</source>
        <translation>Wie gewölbt die Rahmenoberfläche wirkt.</translation>
    </message>
    <message>
        <source>Surface Convexity</source>
        <translation>Wölbung</translation>
    </message>
    <message>
        <source>classic 3D BevelWidth Hint</source>
        <translation>Breite der abgeschrägten Kante.</translation>
    </message>
    <message>
        <source>Bevel Width</source>
        <translation>Breite der Fase</translation>
    </message>
    <message>
        <source>page_Object Flip Texture Vertical Hint</source>
        <translation>Stellt das Muster auf den Kopf.</translation>
    </message>
    <message>
        <source>Flip Texture Horizontal</source>
        <translation>Textur horizontal spiegeln</translation>
    </message>
    <message>
        <source>page_Object Flip Texture Horizontal Hint</source>
        <translation>Spiegelt das Muster von links nach rechts.</translation>
    </message>
    <message>
        <source>Tumble Texture in Corners</source>
        <translation>Textur in Ecken kippen</translation>
    </message>
    <message>
        <source>page_Object Tumble Texture in Corner Hint</source>
        <translation>Dreht die Musterstücke in den Ecken.</translation>
    </message>
    <message>
        <source>Tumble Texture</source>
        <translation>Textur kippen</translation>
    </message>
    <message>
        <source>page_Object Tumble TextureHint</source>
        <translation>Dreht die Musterstücke entlang der Seiten.</translation>
    </message>
    <message>
        <source>page_Object Panel Texture Hint</source>
        <translation>Das Muster des Rahmens: Wählen Sie eines aus der Bibliothek oder laden Sie eine Bilddatei.</translation>
    </message>
    <message>
        <source>page_Object Frame Width Hint</source>
        <translation>Breite des Rahmens.</translation>
    </message>
    <message>
        <source>page_Object Texture Brightness Hint</source>
        <translation>Helligkeit des Musters.</translation>
    </message>
    <message>
        <source>page_Object Scale Image to Frame Hint</source>
        <translation>Verkleinert das Bild, sodass das ganze Bild im Rahmen bleibt.</translation>
    </message>
    <message>
        <source>page_Object Transparent Hint</source>
        <translation>Lässt die Lücken zwischen den Musterstücken transparent.</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>page_Object Frame Color Hint</source>
        <translation>Farbe der Lücken zwischen den Musterstücken.</translation>
    </message>
    <message>
        <source>Frame Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>page_Object</source>
        <translation>Klicken, um die Farbe zu wählen.</translation>
    </message>
    <message>
        <source>page_Object Random Texture Hint</source>
        <translation>Setzt die Musterstücke zufällig.</translation>
    </message>
    <message>
        <source>Random Texture</source>
        <translation>Zufällige Textur</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>page_Object Random Seed Hint</source>
        <translation>Startwert der zufälligen Anordnung; ein anderer Wert ergibt eine andere Anordnung.</translation>
    </message>
    <message>
        <source>Random Seed</source>
        <translation>Zufallswert</translation>
    </message>
    <message>
        <source>page_Stroke Frame Color Hint</source>
        <translation>Farbe der Pinselstriche.</translation>
    </message>
    <message>
        <source>page_Stroke MainColor hint</source>
        <translation>Klicken, um die Farbe der Striche zu wählen.</translation>
    </message>
    <message>
        <source>page_Stroke Transparent Hint</source>
        <translation>Macht den Rahmen transparent statt farbig.</translation>
    </message>
    <message>
        <source>page_Stroke Frame Width Hint</source>
        <translation>Breite des Rahmens.</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Width Hint</source>
        <translation>Breite jedes Strichs.</translation>
    </message>
    <message>
        <source>Stroke Width</source>
        <translation>Strichbreite</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Count Hint</source>
        <translation>Anzahl der Striche.</translation>
    </message>
    <message>
        <source>Stroke Count</source>
        <translation>Anzahl der Striche</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Length Hint</source>
        <translation>Länge der Striche.</translation>
    </message>
    <message>
        <source>Stroke Length</source>
        <translation>Strichlänge</translation>
    </message>
    <message>
        <source>page_Stroke Randon Seed Hint</source>
        <translation>Startwert der zufälligen Striche; ein anderer Wert ergibt einen anderen Rahmen.</translation>
    </message>
    <message>
        <source>page_RStroke Frame Color Hint</source>
        <translation>Farbe des zerkratzten Rahmens.</translation>
    </message>
    <message>
        <source>page_RStroke MainColor Hint</source>
        <translation>Klicken, um die Farbe des Rahmens zu wählen.</translation>
    </message>
    <message>
        <source>page_RStroke Transparent Hint</source>
        <translation>Macht den Rahmen transparent statt farbig.</translation>
    </message>
    <message>
        <source>page_RStroke Frame Width Hint</source>
        <translation>Breite des Rahmens.</translation>
    </message>
    <message>
        <source>page_RStroke Border Width Hint</source>
        <translation>Breite des glatten Rands innerhalb der Kratzer.</translation>
    </message>
    <message>
        <source>Border Width</source>
        <translation>Randbreite</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Width hint</source>
        <translation>Breite jedes Kratzers.</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Count Hint</source>
        <translation>Anzahl der Kratzer.</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Length Hint</source>
        <translation>Länge der Kratzer.</translation>
    </message>
    <message>
        <source>page_RStroke Random Seed Hint</source>
        <translation>Startwert der zufälligen Kratzer; ein anderer Wert ergibt einen anderen Rahmen.</translation>
    </message>
    <message>
        <source>page_Corner BackGround Color Hint</source>
        <translation>Farbe, die unter der umgeschlagenen Seite erscheint.</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>page_Corner MainColorBase Hint</source>
        <translation>Klicken, um die Hintergrundfarbe zu wählen.</translation>
    </message>
    <message>
        <source>page_Corner Transparent Hint</source>
        <translation>Lässt den Hintergrund unter der Ecke transparent.</translation>
    </message>
    <message>
        <source>page_Corner Curl Color Hint</source>
        <translation>Farbe der Rückseite der umgeschlagenen Seite.</translation>
    </message>
    <message>
        <source>Curl Color</source>
        <translation>Farbe der Rückseite</translation>
    </message>
    <message>
        <source>page_Corner cornerColorSide hint</source>
        <translation>Klicken, um die Farbe der Rückseite zu wählen.</translation>
    </message>
    <message>
        <source>page_Corner Torsion Hint</source>
        <translation>Wie eng die Seite eingerollt ist.</translation>
    </message>
    <message>
        <source>Torsion</source>
        <translation>Wölbung</translation>
    </message>
    <message>
        <source>page_Corner Obliquity hint</source>
        <translation>Winkel der Faltlinie.</translation>
    </message>
    <message>
        <source>Obliquity</source>
        <translation>Schräge</translation>
    </message>
    <message>
        <source>page_Corner cornerSloppin hint</source>
        <translation>Ziehen, um Richtung und Größe der Ecke festzulegen.</translation>
    </message>
    <message>
        <source>page_Corner Gradient Hint</source>
        <translation>Stärke der Schattierung auf der Rolle.</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>page_Square Transparent Hint</source>
        <translation>Lässt den Raum zwischen den Quadraten transparent.</translation>
    </message>
    <message>
        <source>page_Square Color Gradient Hint</source>
        <translation>Wie stark die Farben der Quadrate zum Bild hin verblassen.</translation>
    </message>
    <message>
        <source>Color Gradient</source>
        <translation>Farbverlauf</translation>
    </message>
    <message>
        <source>page_Square Outer Frame Hint</source>
        <translation>Die Quadrate des äußeren Rahmens.</translation>
    </message>
    <message>
        <source>Outer Frame</source>
        <translation>Äußerer Rahmen</translation>
    </message>
    <message>
        <source>page_Square Square Color Hint</source>
        <translation>Farbe der Quadrate.</translation>
    </message>
    <message>
        <source>Square Color</source>
        <translation>Quadratfarbe</translation>
    </message>
    <message>
        <source>page_Square Main Color Hint</source>
        <translation>Klicken, um die Farbe der äußeren Quadrate zu wählen.</translation>
    </message>
    <message>
        <source>page_Square random Colors Hint</source>
        <translation>Gibt den äußeren Quadraten zufällige Farben.</translation>
    </message>
    <message>
        <source>Random Colors</source>
        <translation>Zufällige Farben</translation>
    </message>
    <message>
        <source>page_Square Outer Frame Width Hint</source>
        <translation>Breite des äußeren Rahmens.</translation>
    </message>
    <message>
        <source>Outer Frame Width</source>
        <translation>Äußere Breite</translation>
    </message>
    <message>
        <source>page_Square Square Cont Hint</source>
        <translation>Anzahl der Quadrate im äußeren Rahmen.</translation>
    </message>
    <message>
        <source>Square Count</source>
        <translation>Anzahl der Quadrate</translation>
    </message>
    <message>
        <source>page_Square Inner Frame Hint</source>
        <translation>Die Quadrate des inneren Rahmens.</translation>
    </message>
    <message>
        <source>Inner Frame</source>
        <translation>Innerer Rahmen</translation>
    </message>
    <message>
        <source>page_Square Squarw Color Hint</source>
        <translation>Farbe der inneren Quadrate.</translation>
    </message>
    <message>
        <source>page_Square Random Colors hint</source>
        <translation>Gibt den inneren Quadraten zufällige Farben.</translation>
    </message>
    <message>
        <source>page_Square Inner Frame Width Hint</source>
        <translation>Breite des inneren Rahmens.</translation>
    </message>
    <message>
        <source>Inner Frame Width</source>
        <translation>Innere Breite</translation>
    </message>
    <message>
        <source>page_Square Max Square Count Hint</source>
        <translation>Höchstzahl der Quadrate im inneren Rahmen.</translation>
    </message>
    <message>
        <source>Max Square Count</source>
        <translation>Max. Quadrate</translation>
    </message>
    <message>
        <source>page_Square Random Seed</source>
        <translation>Startwert der zufälligen Quadrate; ein anderer Wert ergibt einen anderen Rahmen.</translation>
    </message>
    <message>
        <source>page_Torn Frame Color Hint</source>
        <translation>Farbe des ausgefransten Rahmens.</translation>
    </message>
    <message>
        <source>page_Torn MainColor Hint</source>
        <translation>Klicken, um die Farbe des Rahmens zu wählen.</translation>
    </message>
    <message>
        <source>page_Torn Transparent Hint</source>
        <translation>Macht den Rahmen transparent statt farbig.</translation>
    </message>
    <message>
        <source>page_Torn Frame Width Hint</source>
        <translation>Breite des Rahmens.</translation>
    </message>
    <message>
        <source>page_Torn Merge Level Hint</source>
        <translation>Wie stark die gerissene Kante ins Bild übergeht.</translation>
    </message>
    <message>
        <source>Merge Level</source>
        <translation>Verschmelzung</translation>
    </message>
    <message>
        <source>page_Torn Random Seed Hint</source>
        <translation>Startwert der zufälligen Kante; ein anderer Wert ergibt eine andere Kante.</translation>
    </message>
    <message>
        <source>page_Torn EdgeColor Hint</source>
        <translation>Farbe der Linie an der gerissenen Kante.</translation>
    </message>
    <message>
        <source>Edge Color</source>
        <translation>Kantenfarbe</translation>
    </message>
    <message>
        <source>page_Torn EdgeColor Apply Hint</source>
        <translation>Wie stark die Kantenfarbe aufgetragen wird.</translation>
    </message>
    <message>
        <source>Edge Color Apply</source>
        <translation>Kante anwenden</translation>
    </message>
    <message>
        <source>page_Rod Frame Color hint</source>
        <translation>Farbe des gesprühten Rahmens.</translation>
    </message>
    <message>
        <source>page_Rod Main Color Hint</source>
        <translation>Klicken, um die Farbe des Sprays zu wählen.</translation>
    </message>
    <message>
        <source>page_Rod Transparent hint</source>
        <translation>Macht den Rahmen transparent statt farbig.</translation>
    </message>
    <message>
        <source>page_Rod Frame Width Hint</source>
        <translation>Breite des Rahmens.</translation>
    </message>
    <message>
        <source>page_Rod Density Hint</source>
        <translation>Dichte des Sprays.</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Dichte</translation>
    </message>
    <message>
        <source>page_Rod Random Seed Hint</source>
        <translation>Startwert des zufälligen Sprays; ein anderer Wert ergibt einen anderen Rahmen.</translation>
    </message>
    <message>
        <source>Max Size X</source>
        <translation>Max. Größe X</translation>
    </message>
    <message>
        <source>Max Size Y</source>
        <translation>Max. Größe Y</translation>
    </message>
    <message>
        <source>Reverse Stroke</source>
        <translation>Strich umkehren</translation>
    </message>
    <message>
        <source>page_Soft frame color hint</source>
        <translation>Farbe des Rahmens.</translation>
    </message>
    <message>
        <source>page_Soft main color hint</source>
        <translation>Klicken, um die Farbe des Rahmens zu wählen.</translation>
    </message>
    <message>
        <source>page_Soft transparent hint</source>
        <translation>Macht den Rahmen transparent statt farbig.</translation>
    </message>
    <message>
        <source>page_Soft frame width hint</source>
        <translation>Breite des Rahmens.</translation>
    </message>
    <message>
        <source>page_Soft frame Type hint</source>
        <translation>Die Form des künstlerischen Rahmens.</translation>
    </message>
    <message>
        <source>Frame Type</source>
        <translation>Rahmentyp</translation>
    </message>
    <message>
        <source>page_Soft softTypeCombo Hint</source>
        <translation>Wählt die Form des künstlerischen Rahmens.</translation>
    </message>
    <message>
        <source>page_Soft Inverse gradient Hint</source>
        <translation>Kehrt die Richtung des Verlaufs um.</translation>
    </message>
    <message>
        <source>Inverse Gradient</source>
        <translation>Verlauf umkehren</translation>
    </message>
    <message>
        <source>page_Soft SubFrame Count</source>
        <translation>Anzahl der inneren Rahmen.</translation>
    </message>
    <message>
        <source>SubFrame Count</source>
        <translation>Anzahl innerer Rahmen</translation>
    </message>
    <message>
        <source>page_Soft Circle Radius Hint</source>
        <translation>Radius der Kreise des Rahmens.</translation>
    </message>
    <message>
        <source>Circle Radius</source>
        <translation>Kreisradius</translation>
    </message>
    <message>
        <source>iceSymmetric_HINT</source>
        <translation>Lässt den Frost auf gegenüberliegenden Seiten gleich wachsen.</translation>
    </message>
    <message>
        <source>Symmetric</source>
        <translation>Symmetrisch</translation>
    </message>
    <message>
        <source>page_Ice Frame Color Hint</source>
        <translation>Farbe des Eises.</translation>
    </message>
    <message>
        <source>Ice Color</source>
        <translation>Eisfarbe</translation>
    </message>
    <message>
        <source>page_Ice</source>
        <translation>Klicken, um die Farbe des Eises zu wählen.</translation>
    </message>
    <message>
        <source>iceWidth_HINT</source>
        <translation>Breite des vereisten Rands.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Pattern_HINT</source>
        <translation>Wie fein das Eismuster ist.</translation>
    </message>
    <message>
        <source>Ice</source>
        <translation>Eis</translation>
    </message>
    <message>
        <source>Dissolving_HINT</source>
        <translation>Wie stark das Eis ins Bild übergeht.</translation>
    </message>
    <message>
        <source>Dissolving</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>iceDensity_HINT</source>
        <translation>Dichte der Eiskristalle.</translation>
    </message>
    <message>
        <source>Ice Density</source>
        <translation>Eisdichte</translation>
    </message>
    <message>
        <source>Voluminosity_HINT</source>
        <translation>Tiefe des Schattens, der das Eis dick wirken lässt.</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>Homogeneity_HINT</source>
        <translation>Wie gleichmäßig die Eisschicht ist.</translation>
    </message>
    <message>
        <source>Homogeneity</source>
        <translation>Gleichmäßigkeit</translation>
    </message>
    <message>
        <source>iceSeed_HINT</source>
        <translation>Startwert des zufälligen Eismusters; ein anderer Wert ergibt ein anderes Muster.</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Muster</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>page_Blur Frame Width Hint</source>
        <translation>Breite des weichgezeichneten Rahmens.</translation>
    </message>
    <message>
        <source>page_Blur blurRadius Hint</source>
        <translation>Stärke der Weichzeichnung im Rahmen.</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>page_Blur Frame Color Hint</source>
        <translation>Farbe, die über den weichgezeichneten Rahmen gelegt wird.</translation>
    </message>
    <message>
        <source>Overlay Color</source>
        <translation>Überlagerungsfarbe</translation>
    </message>
    <message>
        <source>page_Blur</source>
        <translation>Klicken, um die Farbe zu wählen.</translation>
    </message>
    <message>
        <source>page_Blur Opacity Hint</source>
        <translation>Deckkraft der Überlagerungsfarbe.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Boundary Line</source>
        <translation>Begrenzungslinie</translation>
    </message>
    <message>
        <source>page_Blur Line Color Hint</source>
        <translation>Farbe der Linie zwischen Rahmen und Bild.</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>page_Blur Line Width Hint</source>
        <translation>Breite der Begrenzungslinie in Pixeln.</translation>
    </message>
    <message>
        <source>Width in pixels</source>
        <translation>Breite in Pixeln</translation>
    </message>
    <message>
        <source>page_Blur No Scale Hint</source>
        <translation>Behält die Größe des Bilds bei.</translation>
    </message>
    <message>
        <source>No Scale</source>
        <translation>Nicht skalieren</translation>
    </message>
    <message>
        <source>page_Blur Keep Image Hint</source>
        <translation>Passt das Bild unter Wahrung seiner Proportionen in den Rahmen ein.</translation>
    </message>
    <message>
        <source>Keep Image Ratio</source>
        <translation>Bildverhältnis beibehalten</translation>
    </message>
    <message>
        <source>page_Blur Keep Border Hint</source>
        <translation>Skaliert das Bild so, dass der Rand seine Proportionen behält.</translation>
    </message>
    <message>
        <source>Keep Border Ratio</source>
        <translation>Randverhältnis beibehalten</translation>
    </message>
    <message>
        <source>Inner Image Shift</source>
        <translation>Verschiebung des inneren Bilds</translation>
    </message>
    <message>
        <source>page_Blur Shift Horiz Hint</source>
        <translation>Verschiebt das innere Bild nach links oder rechts.</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>page_Blur Shift Vert Hint</source>
        <translation>Verschiebt das innere Bild nach oben oder unten.</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Texture Area</source>
        <translation>Texturbereich</translation>
    </message>
    <message>
        <source>page_Face Texture Scale Hint</source>
        <translation>Größe der Textur auf dem Bild.</translation>
    </message>
    <message>
        <source>Texture Scale</source>
        <translation>Texturmaßstab</translation>
    </message>
    <message>
        <source>page_Face Texture Hint</source>
        <translation>Die Textur: Wählen Sie eine aus der Bibliothek oder laden Sie eine Bilddatei.</translation>
    </message>
    <message>
        <source>page_Face Simple Mosaic</source>
        <translation>Wiederholt die Textur nebeneinander.</translation>
    </message>
    <message>
        <source>Simple Mosaic</source>
        <translation>Mosaik</translation>
    </message>
    <message>
        <source>page_Face Mirror Mosaic</source>
        <translation>Wiederholt die Textur gespiegelt, ohne sichtbare Nähte.</translation>
    </message>
    <message>
        <source>Mirror Mosaic</source>
        <translation>Gespiegelt</translation>
    </message>
    <message>
        <source>page_Face Texture Generation</source>
        <translation>Erzeugt aus der gewählten Textur eine nahtlose.</translation>
    </message>
    <message>
        <source>Texture Generation</source>
        <translation>Texturerzeugung</translation>
    </message>
    <message>
        <source>Underlayer</source>
        <translation>Unterlage</translation>
    </message>
    <message>
        <source>page_Face facePointS hint</source>
        <translation>Richtung des Lichts auf dem Texturrelief.</translation>
    </message>
    <message>
        <source>page_Face Brightness Hint</source>
        <translation>Helligkeit der Unterlage.</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>page_Face Contrast Hint</source>
        <translation>Kontrast des Texturreliefs.</translation>
    </message>
    <message>
        <source>Contrast </source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>page_Face Contrast Degree Hint</source>
        <translation>Wie steil der Kontrast ansteigt.</translation>
    </message>
    <message>
        <source>Contrast Degree</source>
        <translation>Grad des Kontrasts</translation>
    </message>
    <message>
        <source>faceDistortian_2_HINT</source>
        <translation>Wie stark das Texturrelief das Bild verzerrt.</translation>
    </message>
    <message>
        <source>Distortian</source>
        <translation>Verzerrung</translation>
    </message>
    <message>
        <source>HINT Colors</source>
        <comment>page Glamour</comment>
        <translation>Die Farben des Glamour-Schimmers; klicken Sie auf eine, um sie zu ändern.</translation>
    </message>
    <message>
        <source>Colors</source>
        <comment>page Glamour</comment>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Parameters</source>
        <comment>page Glamour</comment>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>HINT Threshold</source>
        <comment>page Glamour</comment>
        <translation>Helligkeit, ab der der Schimmer beginnt.</translation>
    </message>
    <message>
        <source>Threshold</source>
        <comment>Portreiture</comment>
        <translation>Schwelle</translation>
    </message>
    <message>
        <source>HINT Smoothness</source>
        <comment>page Glamour</comment>
        <translation>Wie weich das Bild geglättet wird.</translation>
    </message>
    <message>
        <source>Smoothness</source>
        <comment>page Glamour</comment>
        <translation>Glätte</translation>
    </message>
    <message>
        <source>Color Mixer</source>
        <translation>Farbmischer</translation>
    </message>
    <message>
        <source>Color Mixer HINT</source>
        <comment>page Color Mixer</comment>
        <translation>Mischt die Farbkanäle in das Graustufenbild.</translation>
    </message>
    <message>
        <source>Tint</source>
        <translation>Tönung</translation>
    </message>
    <message>
        <source>Tint HINT</source>
        <comment>page Color Mixer</comment>
        <translation>Farbton und Stärke der Tönung über dem Graustufenbild.</translation>
    </message>
    <message>
        <source>BW_PARAM_HINT</source>
        <comment>Black and White</comment>
        <translation>Gesamtstärke der Umwandlung.</translation>
    </message>
    <message>
        <source>Param</source>
        <comment>Black and White</comment>
        <translation>Anteil</translation>
    </message>
    <message>
        <source>Color Shifter HINT</source>
        <comment>page ColorShift</comment>
        <translation>Wählen Sie einen Farbbereich und ziehen Sie, um seinen Farbton zu verschieben.</translation>
    </message>
    <message>
        <source>All Colors</source>
        <translation>Alle Farben</translation>
    </message>
    <message>
        <source>Saturation HINT</source>
        <comment>page ColorShift</comment>
        <translation>Sättigung der verschobenen Farben.</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Lightness HINT</source>
        <comment>page ColorShift</comment>
        <translation>Helligkeit der verschobenen Farben.</translation>
    </message>
    <message>
        <source>Lightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Matrix Red HINT</source>
        <translation>Wie viel jedes Kanals in den Rotkanal eingeht.</translation>
    </message>
    <message>
        <source>Red</source>
        <comment>page Matrix</comment>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Matrix Green HINT</source>
        <translation>Wie viel jedes Kanals in den Grünkanal eingeht.</translation>
    </message>
    <message>
        <source>Green</source>
        <comment>page Matrix</comment>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Matrix Blue HINT</source>
        <translation>Wie viel jedes Kanals in den Blaukanal eingeht.</translation>
    </message>
    <message>
        <source>Blue</source>
        <comment>page Matrix</comment>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Colors</source>
        <comment>page_TwoKeys</comment>
        <translation>Farben</translation>
    </message>
    <message>
        <source>HINT Black</source>
        <comment>page_TwoKeys</comment>
        <translation>Die Farbe, die die dunklen Töne des Bilds annehmen.</translation>
    </message>
    <message>
        <source>Black</source>
        <comment>page_TwoKeys</comment>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>HINT White</source>
        <comment>page_TwoKeys</comment>
        <translation>Die Farbe, die die hellen Töne des Bilds annehmen.</translation>
    </message>
    <message>
        <source>White</source>
        <comment>page_TwoKeys</comment>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Halftone_Posterize_HINT</source>
        <translation>Anzahl der Tonstufen vor dem Raster.</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Tontrennung</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>HT_Pattern</source>
        <translation>Muster</translation>
    </message>
    <message>
        <source>Halftone_Step_HINT</source>
        <translation>Abstand zwischen den Rasterpunkten.</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Halftone_Size_HINT</source>
        <translation>Größe der Rasterpunkte.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Halftone_Brightness_HINT</source>
        <translation>Helligkeit des Ergebnisses.</translation>
    </message>
    <message>
        <source>Halftone_Color_HINT</source>
        <translation>Druckt alle Punkte in einer festen Farbe.</translation>
    </message>
    <message>
        <source>Fixed Color</source>
        <translation>Feste Farbe</translation>
    </message>
    <message>
        <source>halftoneColorPad_HINT</source>
        <translation>Klicken, um die Farbe der Punkte zu wählen.</translation>
    </message>
    <message>
        <source>Partout</source>
        <translation>Passepartout</translation>
    </message>
    <message>
        <source>partoutFrameWidth_HINT</source>
        <translation>Breite des Passepartouts um das Bild.</translation>
    </message>
    <message>
        <source>Frame Width Partout</source>
        <translation>Breite des Passepartouts</translation>
    </message>
    <message>
        <source>partoutFrameColor_HINT</source>
        <translation>Klicken, um die Farbe des Passepartouts zu wählen.</translation>
    </message>
    <message>
        <source>partoutShearWidth_HINT</source>
        <translation>Breite des schrägen Schnitts im Passepartout.</translation>
    </message>
    <message>
        <source>Shear Width</source>
        <translation>Schnittbreite</translation>
    </message>
    <message>
        <source>partoutShearColor_HINT</source>
        <translation>Klicken, um die Farbe des schrägen Schnitts zu wählen.</translation>
    </message>
    <message>
        <source>partoutShearSlope_HINT</source>
        <translation>Ob der schräge Schnitt nach außen oder nach innen abfällt.</translation>
    </message>
    <message>
        <source>Shear Slope</source>
        <translation>Schnittneigung</translation>
    </message>
    <message>
        <source>Outside</source>
        <translation>Außen</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Innen</translation>
    </message>
    <message>
        <source>partoutShadowPlay_HINT</source>
        <translation>Stärke von Licht und Schatten auf dem Schnitt.</translation>
    </message>
    <message>
        <source>Shadow Play</source>
        <translation>Schattenspiel</translation>
    </message>
    <message>
        <source>partoutSunPoint_HINT</source>
        <translation>Richtung des Lichts, das auf das Passepartout fällt.</translation>
    </message>
    <message>
        <source>partoutCornerSize_HINT</source>
        <translation>Größe der abgeschnittenen Ecken der Passepartoutöffnung.</translation>
    </message>
    <message>
        <source>Cutting Corners</source>
        <translation>Ecken abschneiden</translation>
    </message>
    <message>
        <source>partoutCornerRounded_HINT</source>
        <translation>Rundet die Ecken der Passepartoutöffnung ab.</translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation>Abgerundet</translation>
    </message>
    <message>
        <source>partoutCornerFully_HINT</source>
        <translation>Rundet die Ecken vollständig ab.</translation>
    </message>
    <message>
        <source>Fully</source>
        <translation>Vollständig</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Klassisch</translation>
    </message>
    <message>
        <source>partoutAddClassic_HINT</source>
        <translation>Fügt um das Passepartout einen klassischen Rahmen mit Textur hinzu.</translation>
    </message>
    <message>
        <source>Add Classic Frame</source>
        <translation>Klassischer Rahmen</translation>
    </message>
    <message>
        <source>vintageFrameColor_HINT</source>
        <translation>Farbe der Vignette.</translation>
    </message>
    <message>
        <source>Frame Color</source>
        <comment>Vintage Frame</comment>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>vintageTransparent_HINT</source>
        <translation>Macht die Vignette transparent statt farbig.</translation>
    </message>
    <message>
        <source>vintageSize_HINT</source>
        <translation>Größe der Vignette.</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>Vintage Frame</comment>
        <translation>Größe</translation>
    </message>
    <message>
        <source>vintageOpacity_HINT</source>
        <translation>Deckkraft der Vignette.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <comment>Vintage Frame</comment>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>vintageShape_HINT</source>
        <translation>Form der Vignette, von rund bis rechteckig.</translation>
    </message>
    <message>
        <source>Shape</source>
        <comment>Vintage Frame</comment>
        <translation>Form</translation>
    </message>
    <message>
        <source>vintageSmooth_HINT</source>
        <translation>Wie weich die Vignette ins Bild übergeht.</translation>
    </message>
    <message>
        <source>Smooth Transition</source>
        <comment>Vintage Frame</comment>
        <translation>Weicher Übergang</translation>
    </message>
    <message>
        <source>vintageOffset_HINT</source>
        <translation>Verschiebt die Mitte der Vignette.</translation>
    </message>
    <message>
        <source>stripeStripeCount_HINT</source>
        <translation>Anzahl der Streifen.</translation>
    </message>
    <message>
        <source>Stripe Count</source>
        <translation>Anzahl der Streifen</translation>
    </message>
    <message>
        <source>stripeStripeSlope_HINT</source>
        <translation>Neigung der Streifen.</translation>
    </message>
    <message>
        <source>Stripe Slope</source>
        <translation>Streifenneigung</translation>
    </message>
    <message>
        <source>stripeStripeBend_HINT</source>
        <translation>Wie stark sich die Streifen biegen.</translation>
    </message>
    <message>
        <source>Stripe Bend</source>
        <translation>Streifenbiegung</translation>
    </message>
    <message>
        <source>stripeStartAlign_HINT</source>
        <translation>Wo der erste Streifen beginnt.</translation>
    </message>
    <message>
        <source>Start Stripe Align</source>
        <translation>Startausrichtung</translation>
    </message>
    <message>
        <source>stripeStartWidth_HINT</source>
        <translation>Breite des ersten Streifens; setzen Sie das Häkchen, um sie festzulegen.</translation>
    </message>
    <message>
        <source>Start Stripe Width</source>
        <translation>Startbreite</translation>
    </message>
    <message>
        <source>stripeSplitterWidth_HINT</source>
        <translation>Breite der Linien zwischen den Streifen.</translation>
    </message>
    <message>
        <source>Splitter Width</source>
        <translation>Trennlinienbreite</translation>
    </message>
    <message>
        <source>stripeSplitterColor_HINT</source>
        <translation>Farbe der Linien zwischen den Streifen.</translation>
    </message>
    <message>
        <source>Splitter Color</source>
        <translation>Trennlinienfarbe</translation>
    </message>
    <message>
        <source>To Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>stripeHueDelta_HINT</source>
        <translation>Änderung des Farbtons von Streifen zu Streifen.</translation>
    </message>
    <message>
        <source>Hue (Delta)</source>
        <translation>Farbton (Delta)</translation>
    </message>
    <message>
        <source>stripeSatDelta_HINT</source>
        <translation>Änderung der Sättigung von Streifen zu Streifen.</translation>
    </message>
    <message>
        <source>Saturation (Delta)</source>
        <translation>Sättigung (Delta)</translation>
    </message>
    <message>
        <source>stripeLumDelta_HINT</source>
        <translation>Änderung der Luminanz von Streifen zu Streifen.</translation>
    </message>
    <message>
        <source>Luminance (Delta)</source>
        <translation>Luminanz (Delta)</translation>
    </message>
    <message>
        <source>stripeColorize_HINT</source>
        <translation>Färbt die Streifen in einer Farbe ein.</translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation>Einfärben</translation>
    </message>
    <message>
        <source>stripeColor_HINT</source>
        <translation>Klicken, um die Tönung der Streifen zu wählen.</translation>
    </message>
    <message>
        <source>To Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>RandomShape_HINT</source>
        <translation>Wählt zufällige Werte für die Form der Streifen.</translation>
    </message>
    <message>
        <source>Random Shape</source>
        <comment>Button</comment>
        <translation>Zufällige Form</translation>
    </message>
    <message>
        <source>RandomColors_HINT</source>
        <translation>Wählt zufällige Werte für die Farben der Streifen.</translation>
    </message>
    <message>
        <source>Random Colors</source>
        <comment>Button</comment>
        <translation>Zufällige Farben</translation>
    </message>
    <message>
        <source>Sundries</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Channel Shifts</source>
        <translation>Kanalverschiebungen</translation>
    </message>
    <message>
        <source>Red shift_HINT</source>
        <translation>Verschiebung des Rotkanals.</translation>
    </message>
    <message>
        <source>Red shift</source>
        <translation>Rotverschiebung</translation>
    </message>
    <message>
        <source>Green shift_HINT</source>
        <translation>Verschiebung des Grünkanals.</translation>
    </message>
    <message>
        <source>Green shift</source>
        <translation>Grünverschiebung</translation>
    </message>
    <message>
        <source>Blue shift_HINT</source>
        <translation>Verschiebung des Blaukanals.</translation>
    </message>
    <message>
        <source>Blue shift</source>
        <translation>Blauverschiebung</translation>
    </message>
    <message>
        <source>Interlacing</source>
        <translation>Zeilensprung</translation>
    </message>
    <message>
        <source>Interlacing method_HINT</source>
        <translation>Wie die Zeilensprunglinien gezeichnet werden.</translation>
    </message>
    <message>
        <source>Interlacing method</source>
        <translation>Zeilensprung-Methode</translation>
    </message>
    <message>
        <source>Interlacing step_HINT</source>
        <translation>Abstand zwischen den Zeilensprunglinien.</translation>
    </message>
    <message>
        <source>Interlacing step</source>
        <translation>Zeilensprung-Schritt</translation>
    </message>
    <message>
        <source>Interlacing contrast_HINT</source>
        <translation>Kontrast der Zeilensprunglinien.</translation>
    </message>
    <message>
        <source>Interlacing contrast</source>
        <translation>Zeilensprung-Kontrast</translation>
    </message>
    <message>
        <source>Interlacing opacity_HINT</source>
        <translation>Deckkraft der Zeilensprunglinien.</translation>
    </message>
    <message>
        <source>Interlacing opacity</source>
        <translation>Zeilensprung-Deckkraft</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Rauschen</translation>
    </message>
    <message>
        <source>Noise opacity_HINT</source>
        <translation>Deckkraft des Rauschens.</translation>
    </message>
    <message>
        <source>Noise opacity</source>
        <translation>Deckkraft des Rauschens</translation>
    </message>
    <message>
        <source>Shift and Stretches</source>
        <translation>Verschiebungen und Dehnungen</translation>
    </message>
    <message>
        <source>Min/Max Height_HINT</source>
        <translation>Kleinste und größte Höhe der verschobenen Blöcke.</translation>
    </message>
    <message>
        <source>Min/Max Height</source>
        <translation>Min/Max-Höhe</translation>
    </message>
    <message>
        <source>Min/Max Width_HINT</source>
        <translation>Kleinste und größte Breite der verschobenen Blöcke.</translation>
    </message>
    <message>
        <source>Min/Max Width</source>
        <translation>Min/Max-Breite</translation>
    </message>
    <message>
        <source>Coef Shifts_HINT</source>
        <translation>Stärke der Blockverschiebungen.</translation>
    </message>
    <message>
        <source>Coef Shifts</source>
        <translation>Verschiebungsfaktor</translation>
    </message>
    <message>
        <source>Simple Shifts Density_HINT</source>
        <translation>Wie viele Blöcke verschoben werden.</translation>
    </message>
    <message>
        <source>Simple Shifts Density</source>
        <translation>Verschiebungsdichte</translation>
    </message>
    <message>
        <source>Simple Stretches Density_HINT</source>
        <translation>Wie viele Blöcke gedehnt werden.</translation>
    </message>
    <message>
        <source>Simple Stretches Density</source>
        <translation>Dehnungsdichte</translation>
    </message>
    <message>
        <source>Min/Max Stretches_HINT</source>
        <translation>Kleinste und größte Dehnung der Blöcke.</translation>
    </message>
    <message>
        <source>Min/Max Stretches</source>
        <translation>Dehnung min/max</translation>
    </message>
    <message>
        <source>Inverse Shifts Density_HINT</source>
        <translation>Wie viele Blöcke mit umgekehrten Farben verschoben werden.</translation>
    </message>
    <message>
        <source>Inverse Shifts Density</source>
        <translation>Umkehrdichte</translation>
    </message>
    <message>
        <source>Inverse Image_HINT</source>
        <translation>Kehrt die Farben des ganzen Bilds um.</translation>
    </message>
    <message>
        <source>Inverse Image</source>
        <translation>Bild umkehren</translation>
    </message>
    <message>
        <source>Random Seed_HINT</source>
        <translation>Wählt einen neuen zufälligen Startwert für das Glitch-Muster.</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Signatur</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>Setzt jeden Parameter des aktuellen Effekts auf seinen Standardwert zurück.</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Auf Standardeinstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Pen Settings</source>
        <translation>Stifteinstellungen</translation>
    </message>
    <message>
        <source>Pen Size_HINT</source>
        <comment>page Focus</comment>
        <translation>Größe des Maskenstifts.</translation>
    </message>
    <message>
        <source>Pen Size</source>
        <translation>Stiftgröße</translation>
    </message>
    <message>
        <source>Filled with color_HINT</source>
        <translation>Zeigt den maskierten Bereich mit der Farbe daneben gefüllt.</translation>
    </message>
    <message>
        <source>Filled with color</source>
        <translation>Mit Farbe gefüllt</translation>
    </message>
    <message>
        <source>Chess field_HINT</source>
        <translation>Zeigt den maskierten Bereich als Schachbrett.</translation>
    </message>
    <message>
        <source>&quot;Chess field&quot;</source>
        <translation>„Schachbrett“</translation>
    </message>
    <message>
        <source>Opacity_HINT</source>
        <comment>PenParam</comment>
        <translation>Deckkraft der über dem Bild angezeigten Maske.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <comment>PenParam</comment>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>This mode not support by batching</source>
        <translation>Dieser Modus wird von der Stapelverarbeitung nicht unterstützt</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Frames Packs</source>
        <translation>Rahmenpakete</translation>
    </message>
    <message>
        <source>Clip photo by central area</source>
        <translation>Foto auf den mittleren Bereich zuschneiden</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Ausgewählte entfernen</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Selected rows will be removed, are you sure ?</source>
        <translation>Die ausgewählten Zeilen werden entfernt. Sind Sie sicher?</translation>
    </message>
    <message>
        <source>All rows will be removed, are you sure ?</source>
        <translation>Alle Zeilen werden entfernt. Sind Sie sicher?</translation>
    </message>
    <message>
        <source>User presets</source>
        <translation>Eigene Vorgaben</translation>
    </message>
    <message>
        <source>The batch applies the saved preset chosen here, not the unsaved changes in the window (&quot;%1&quot;): save them as a preset to apply them.</source>
        <translation>Die Stapelverarbeitung wendet die hier gewählte gespeicherte Vorgabe an, nicht die ungespeicherten Änderungen im Fenster („%1“): Speichern Sie sie als Vorgabe, um sie anzuwenden.</translation>
    </message>
    <message>
        <source>The batch applies the saved preset chosen here.</source>
        <translation>Die Stapelverarbeitung wendet die hier gewählte gespeicherte Vorgabe an.</translation>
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
        <translation>Hilfslinien-Dialog...</translation>
    </message>
    <message>
        <source>GuidelinesDlg_HINT</source>
        <translation>Listet die Hilfslinien auf und fügt sie nach Position und Winkel hinzu, ändert oder entfernt sie.</translation>
    </message>
    <message>
        <source>Guideline Delete</source>
        <translation>Hilfslinie löschen</translation>
    </message>
    <message>
        <source>GuidelineDelete_HINT</source>
        <translation>Löscht die Hilfslinie unter dem Mauszeiger.</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Hilfslinien entfernen</translation>
    </message>
    <message>
        <source>ClearGuidelines_HINT</source>
        <translation>Entfernt alle Hilfslinien des Dokuments.</translation>
    </message>
    <message>
        <source>Lock Guidelines</source>
        <translation>Hilfslinien sperren</translation>
    </message>
    <message>
        <source>LockGuidelines_HINT</source>
        <translation>Sperrt die Hilfslinien, sodass sie nicht verschoben oder gelöscht werden können.</translation>
    </message>
</context>
<context>
    <name>ZipLibrary</name>
    <message>
        <source>1-Antique</source>
        <translation>Antik</translation>
    </message>
    <message>
        <source>2-Wood</source>
        <translation>Holz</translation>
    </message>
    <message>
        <source>3-Stone</source>
        <translation>Stein</translation>
    </message>
    <message>
        <source>4-Ornament</source>
        <translation>Ornament</translation>
    </message>
    <message>
        <source>5-Metal</source>
        <translation>Metall</translation>
    </message>
    <message>
        <source>6-Festive</source>
        <translation>Festlich</translation>
    </message>
    <message>
        <source>1-Hearts</source>
        <translation>Herzen</translation>
    </message>
    <message>
        <source>2-Happy Birthday</source>
        <translation>Alles Gute</translation>
    </message>
    <message>
        <source>3-Flowers</source>
        <translation>Blumen</translation>
    </message>
    <message>
        <source>4-Stars</source>
        <translation>Sterne</translation>
    </message>
    <message>
        <source>5-Winter</source>
        <translation>Winter</translation>
    </message>
    <message>
        <source>6-Shapes</source>
        <translation>Formen</translation>
    </message>
    <message>
        <source>3-Surface</source>
        <translation>Oberfläche</translation>
    </message>
    <message>
        <source>&lt;Custom&gt;...</source>
        <translation>&lt;Eigene&gt;...</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
</context>
<context>
    <name>Zorpa::DataView::WorkSpaceWindow</name>
    <message>
        <source>Blending Options...</source>
        <translation>Mischoptionen...</translation>
    </message>
    <message>
        <source>Blending Options</source>
        <translation>Mischoptionen</translation>
    </message>
</context>
<context>
    <name>Batching</name>
    <message numerus="yes">
        <source>%n picture(s) had been written before the batch stopped.</source>
        <translation>
            <numerusform>%n Bild war geschrieben, bevor die Stapelverarbeitung anhielt.</numerusform>
            <numerusform>%n Bilder waren geschrieben, bevor die Stapelverarbeitung anhielt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) written to %1.</source>
        <translation>
            <numerusform>%n Bild nach %1 geschrieben.</numerusform>
            <numerusform>%n Bilder nach %1 geschrieben.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... und %n weiteres</numerusform>
            <numerusform>... und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out:</source>
        <translation>Ausgelassen:</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Stapelverarbeitung</translation>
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
        <translation>Tag(e)</translation>
    </message>
    <message>
        <source>hour(s)</source>
        <translation>Stunde(n)</translation>
    </message>
    <message>
        <source>Time remain</source>
        <translation>Verbleibende Zeit</translation>
    </message>
    <message>
        <source>the effect left it as it was</source>
        <translation>der Effekt hat es unverändert gelassen</translation>
    </message>
    <message>
        <source>Invalid source folder name</source>
        <translation>Ungültiger Quellordnername</translation>
    </message>
    <message>
        <source>Invalid target folder name</source>
        <translation>Ungültiger Zielordnername</translation>
    </message>
    <message>
        <source>Scanning of folders</source>
        <translation>Ordner werden durchsucht</translation>
    </message>
    <message>
        <source>not a picture of a type the program reads</source>
        <translation>kein Bild eines Typs, den das Programm liest</translation>
    </message>
    <message>
        <source>There are no files of supported types</source>
        <translation>Es gibt keine Dateien unterstützter Typen</translation>
    </message>
    <message>
        <source>Error saving to file</source>
        <translation>Fehler beim Speichern in die Datei</translation>
    </message>
    <message>
        <source>Cannot create folder</source>
        <translation>Ordner kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>Processing %1 of %2</source>
        <translation>Verarbeite %1 von %2</translation>
    </message>
    <message>
        <source>Error loading from file</source>
        <translation>Fehler beim Laden aus der Datei</translation>
    </message>
    <message>
        <source>Error applying a filter</source>
        <translation>Fehler beim Anwenden eines Filters</translation>
    </message>
</context>
<context>
    <name>TVelmoriaActionSet</name>
    <message>
        <source>The help cannot be opened: no program on this computer opens
%1</source>
        <translation>Die Hilfe kann nicht geöffnet werden: Kein Programm auf diesem Computer öffnet
%1</translation>
    </message>
</context>
<context>
    <name>ZorpaApplication</name>
    <message>
        <source>This file does not exist:</source>
        <translation>Diese Datei existiert nicht:</translation>
    </message>
    <message>
        <source>These files do not exist:</source>
        <translation>Diese Dateien existieren nicht:</translation>
    </message>
</context>
<context>
    <name>PluginUI</name>
    <message>
        <source>The file does not exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>This is a folder, not a picture.</source>
        <translation>Dies ist ein Ordner, kein Bild.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Die Datei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>PDF documents are written by the program, not read.</source>
        <translation>PDF-Dokumente werden vom Programm geschrieben, nicht gelesen.</translation>
    </message>
    <message>
        <source>The file is damaged or incomplete.</source>
        <translation>Die Datei ist beschädigt oder unvollständig.</translation>
    </message>
    <message>
        <source>Reader's report: %1</source>
        <translation>Bericht des Lesers: %1</translation>
    </message>
    <message>
        <source>It is not a picture of a type the program reads.</source>
        <translation>Es ist kein Bild eines Typs, den das Programm liest.</translation>
    </message>
    <message>
        <source>%1 cannot be opened (in %2).</source>
        <translation>%1 kann nicht geöffnet werden (in %2).</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Overwrite this preset?</source>
        <translation>Diese Vorgabe überschreiben?</translation>
    </message>
    <message>
        <source>Delete this preset?</source>
        <translation>Diese Vorgabe löschen?</translation>
    </message>
    <message>
        <source>Do you use result as source image?</source>
        <translation>Das Ergebnis als Ausgangsbild verwenden?</translation>
    </message>
    <message>
        <source>Presets (*.arts *.frame)</source>
        <translation>Vorgaben (*.arts *.frame)</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <source>Not found pack file</source>
        <translation>Paketdatei nicht gefunden</translation>
    </message>
    <message>
        <source>Not open pack archive</source>
        <translation>Paketarchiv kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Not found custom frame file</source>
        <translation>Eigene Rahmendatei nicht gefunden</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>How the source and the result are shown</source>
        <translation>Wie Ausgangsbild und Ergebnis gezeigt werden</translation>
    </message>
    <message>
        <source>%1 is damaged: its data ends before the picture does. What could be read is shown; the rest of the picture is made up (grey or coarse). Save the result under another name to keep the file as it is.</source>
        <translation>%1 ist beschädigt: Die Daten enden vor dem Ende des Bildes. Gezeigt wird, was gelesen werden konnte; der Rest des Bildes ist ergänzt (grau oder grob). Speichern Sie das Ergebnis unter einem anderen Namen, damit die Datei unverändert bleibt.</translation>
    </message>
    <message>
        <source>%1 opened damaged, with part of the picture made up. Replace the file with this result?</source>
        <translation>%1 wurde beschädigt geöffnet, ein Teil des Bildes ist ergänzt. Die Datei durch dieses Ergebnis ersetzen?</translation>
    </message>
    <message>
        <source>The layers of %1 cannot be kept under the result (the effect changed the picture's size, place or colour model): the file will hold the result as one flat picture.</source>
        <translation>Die Ebenen von %1 können nicht unter dem Ergebnis erhalten bleiben (der Effekt hat Größe, Lage oder Farbmodell des Bildes geändert): Die Datei enthält das Ergebnis als ein flaches Bild.</translation>
    </message>
    <message>
        <source>Save anyway?</source>
        <translation>Trotzdem speichern?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>start_Plugin_Hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Willkommen&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Öffnen Sie ein Bild (Strg+O oder eine Datei auf das Fenster ziehen), wählen Sie oben in der Liste einen Effekt und stellen Sie seine Parameter ein. Das Hinweisfeld beschreibt das Element unter dem Mauszeiger.</translation>
    </message>
    <message>
        <source>%1 holds saved selections that the picture in the window does not: %2. A save keeps them only where it keeps the file's layers, in the program's own documents.</source>
        <translation>%1 enthält gespeicherte Auswahlen, die das Bild im Fenster nicht hat: %2. Ein Speichern behält sie nur dort, wo es die Ebenen der Datei behält, in den eigenen Dokumenten des Programms.</translation>
    </message>
    <message>
        <source>This is a pipe, device or socket, not a picture.</source>
        <translation>Dies ist eine Pipe, ein Gerät oder ein Socket, kein Bild.</translation>
    </message>
    <message>
        <source>One view</source>
        <translation>Eine Ansicht</translation>
    </message>
    <message>
        <source>Tabs</source>
        <translation>Registerkarten</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Nebeneinander</translation>
    </message>
    <message>
        <source>Above and below</source>
        <translation>Übereinander</translation>
    </message>
    <message>
        <source>Saved selections the file does not keep: %1</source>
        <translation>Gespeicherte Auswahlen, die die Datei nicht behält: %1</translation>
    </message>
    <message>
        <source>clip paths</source>
        <translation>Beschneidungspfade</translation>
    </message>
    <message>
        <source>masks</source>
        <translation>Masken</translation>
    </message>
    <message>
        <source>filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>pattern fills</source>
        <translation>Musterfüllungen</translation>
    </message>
    <message>
        <source>markers</source>
        <translation>Markierungen</translation>
    </message>
    <message>
        <source>dashed strokes</source>
        <translation>gestrichelte Linien</translation>
    </message>
    <message>
        <source>focal points of radial gradients</source>
        <translation>Brennpunkte radialer Verläufe</translation>
    </message>
    <message>
        <source>gradients that repeat or reflect (spread methods)</source>
        <translation>Verläufe, die sich wiederholen oder spiegeln (Ausbreitungsmethoden)</translation>
    </message>
    <message>
        <source>%1 holds parts that the program does not draw: %2. The picture differs from what other programs show there, and a save keeps it as it is shown here.</source>
        <translation>%1 enthält Teile, die das Programm nicht zeichnet: %2. Das Bild weicht von dem ab, was andere Programme dort zeigen, und ein Speichern behält es so, wie es hier gezeigt wird.</translation>
    </message>
    <message>
        <source>Paths the file does not keep: %1</source>
        <translation>Pfade, die die Datei nicht behält: %1</translation>
    </message>
    <message>
        <source>%1 holds paths that the picture in the window does not: %2. A save keeps them only where it keeps the file's layers, in the program's own documents and in PSD and PSB files.</source>
        <translation>%1 enthält Pfade, die das Bild im Fenster nicht enthält: %2. Ein Speichern behält sie nur dort, wo es die Ebenen der Datei behält: in den eigenen Dokumenten des Programms und in PSD- und PSB-Dateien.</translation>
    </message>
    <message>
        <source>%1 is damaged: its data ends after the picture shown, which is whole, and a later page or the transparency mask that followed it is lost. Save the result under another name to keep the file as it is.</source>
        <translation>%1 ist beschädigt: Die Daten enden nach dem gezeigten Bild, das vollständig ist, und eine spätere Seite oder die Transparenzmaske danach fehlt. Speichern Sie das Ergebnis unter einem anderen Namen, damit die Datei unverändert bleibt.</translation>
    </message>
    <message>
        <source>%1 opened damaged: its picture is whole, but a later page or the transparency mask is lost, and the result keeps only the picture. Replace the file with this result?</source>
        <translation>%1 wurde beschädigt geöffnet: Das Bild ist vollständig, aber eine spätere Seite oder die Transparenzmaske fehlt, und das Ergebnis enthält nur das Bild. Die Datei durch dieses Ergebnis ersetzen?</translation>
    </message>
    <message>
        <source>%1 links to pictures that were not read: %2. Only PNG and JPEG files in the SVG file's folder or below it are read (no absolute paths, network addresses, pipes or devices); the picture lacks them, and a save does not keep them.</source>
        <translation>%1 verweist auf Bilder, die nicht gelesen wurden: %2. Gelesen werden nur PNG- und JPEG-Dateien im Ordner der SVG-Datei oder darunter (keine absoluten Pfade, Netzwerkadressen, Pipes oder Geräte); dem Bild fehlen sie, und beim Speichern bleiben sie nicht erhalten.</translation>
    </message>
    <message>
        <source>Printed into the PDF file %1.</source>
        <translation>In die PDF-Datei %1 gedruckt.</translation>
    </message>
    <message>
        <source>Nothing was printed: %1 could not be written.</source>
        <translation>Es wurde nichts gedruckt: %1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The print job went to the spooler of %1.</source>
        <translation>Der Druckauftrag wurde an die Warteschlange von %1 übergeben.</translation>
    </message>
    <message>
        <source>The spooler of %1 refused the print job: nothing was printed.</source>
        <translation>Die Warteschlange von %1 hat den Druckauftrag abgelehnt: Es wurde nichts gedruckt.</translation>
    </message>
</context>
<context>
    <name>BatchUIClass</name>
    <message>
        <source>Original Format</source>
        <translation>Originalformat</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Invalid source folder name</source>
        <translation>Ungültiger Quellordnername</translation>
    </message>
    <message>
        <source>Invalid target folder name</source>
        <translation>Ungültiger Zielordnername</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Stapelverarbeitung</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Vorgabe</translation>
    </message>
    <message>
        <source>Source Folder</source>
        <translation>Quellordner</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Recursive scanning of folders</source>
        <translation>Unterordner einbeziehen</translation>
    </message>
    <message>
        <source>Target Folder</source>
        <translation>Zielordner</translation>
    </message>
    <message>
        <source>Target Filename</source>
        <translation>Zieldateiname</translation>
    </message>
    <message>
        <source>Original filename</source>
        <translation>Ursprünglicher Dateiname</translation>
    </message>
    <message>
        <source>Add suffix</source>
        <translation>Suffix anhängen</translation>
    </message>
    <message>
        <source>New name (with numbering)</source>
        <translation>Neuer Name (nummeriert)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern als</translation>
    </message>
    <message>
        <source>For RAW</source>
        <translation>Für RAW</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>SaveAsOptions_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Speicheroptionen&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Das Format und die Optionen, mit denen die Stapelverarbeitung jedes Bild speichert.</translation>
    </message>
</context>
<context>
    <name>Adjustment_LUT3D</name>
    <message>
        <source>3D LUTs</source>
        <translation>3D-LUTs</translation>
    </message>
    <message>
        <source>Hald images</source>
        <translation>Hald-Bilder</translation>
    </message>
</context>
<context>
    <name>DocumentFilters</name>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Empty LUT</source>
        <translation>Leere LUT</translation>
    </message>
    <message>
        <source>Import LUT</source>
        <translation>LUT importieren</translation>
    </message>
    <message>
        <source>3D LUT &quot;%1&quot;
already exist, override ?</source>
        <translation>Die 3D-LUT „%1“
existiert bereits. Überschreiben?</translation>
    </message>
    <message>
        <source>Error copy the LUT file to:
&quot;%1&quot;</source>
        <translation>Fehler beim Kopieren der LUT-Datei nach:
„%1“</translation>
    </message>
    <message>
        <source>Export LUT</source>
        <translation>LUT exportieren</translation>
    </message>
    <message>
        <source>Delete the 3D LUT &quot;%1&quot;?</source>
        <translation>Die 3D-LUT „%1“ löschen?</translation>
    </message>
    <message>
        <source>Save custom preset</source>
        <translation>Eigene Vorgabe speichern</translation>
    </message>
    <message>
        <source>Delete custom preset</source>
        <translation>Eigene Vorgabe löschen</translation>
    </message>
    <message>
        <source>Cancel save custom preset</source>
        <translation>Speichern der eigenen Vorgabe abbrechen</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; reservied</source>
        <translation>Der Vorgabenname „%1“ ist reserviert</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; already exist, override ?</source>
        <translation>Der Vorgabenname „%1“ existiert bereits. Überschreiben?</translation>
    </message>
    <message>
        <source>Preset already exist</source>
        <translation>Die Vorgabe ist bereits vorhanden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a LUT file: it is %2</source>
        <translation>„%1“ ist keine LUT-Datei: Es ist %2</translation>
    </message>
    <message>
        <source>Incompatible Color Space</source>
        <translation>Inkompatibler Farbraum</translation>
    </message>
    <message>
        <source>The presets file is designed for another effect</source>
        <translation>Die Vorgabendatei ist für einen anderen Effekt bestimmt</translation>
    </message>
</context>
<context>
    <name>Presets</name>
    <message>
        <source>presets</source>
        <translation>Vorgaben</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Vorgaben</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>Vorgabe exportieren</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>Vorgabe importieren</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Unsupported filter type</source>
        <translation>Nicht unterstützter Filtertyp</translation>
    </message>
    <message>
        <source>Setting error of preset mode</source>
        <translation>Fehler beim Einstellen des Vorgabenmodus</translation>
    </message>
    <message>
        <source>Error opening frame library</source>
        <translation>Fehler beim Öffnen der Rahmenbibliothek</translation>
    </message>
    <message>
        <source>Source image load error</source>
        <translation>Fehler beim Laden des Ausgangsbilds</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Fehler beim Zurückschreiben der Bilddaten an das Host-Programm</translation>
    </message>
    <message>
        <source>Error opening FramePack0.zip file</source>
        <translation>Fehler beim Öffnen der Datei FramePack0.zip</translation>
    </message>
    <message>
        <source>You can not use this picture as a frame. There are no transparent pixels.
The frame must include a transparent area.</source>
        <translation>Dieses Bild kann nicht als Rahmen verwendet werden. Es hat keine transparenten Pixel.
Der Rahmen muss einen transparenten Bereich enthalten.</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Unload overlay image</source>
        <translation>Überlagerungsbild entfernen</translation>
    </message>
    <message>
        <source>Unable load file '%1'</source>
        <translation>Die Datei „%1“ kann nicht geladen werden</translation>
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
        <translation>Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>&amp;Don't save</source>
        <translation>&amp;Nicht speichern</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Do you want to save the changes to %1?</source>
        <translation>Möchten Sie die Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>&amp;Don't apply</source>
        <translation>&amp;Nicht anwenden</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Anwenden</translation>
    </message>
    <message>
        <source>Do you want to apply the changes?</source>
        <translation>Möchten Sie die Änderungen anwenden?</translation>
    </message>
    <message>
        <source>Do you want to apply the changes to %1?</source>
        <translation>Möchten Sie die Änderungen an %1 anwenden?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Velmoria</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Interrupt image processing?</source>
        <translation>Bildverarbeitung abbrechen?</translation>
    </message>
    <message>
        <source>Select image with transparent area</source>
        <translation>Bild mit transparentem Bereich wählen</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>Texture will be clean, you certain?</source>
        <translation>Die Textur wird geleert. Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Image not have alpha channel</source>
        <translation>Das Bild hat keinen Alphakanal</translation>
    </message>
    <message>
        <source>There is no memory for filter work</source>
        <translation>Nicht genug Speicher für den Effekt</translation>
    </message>
    <message>
        <source>Empty texture inadmissibly</source>
        <translation>Eine leere Textur ist nicht zulässig</translation>
    </message>
    <message>
        <source>Unnamed image, select texture again</source>
        <translation>Bild ohne Namen, wählen Sie die Textur erneut</translation>
    </message>
    <message>
        <source>Unable load texture image</source>
        <translation>Das Texturbild kann nicht geladen werden</translation>
    </message>
    <message>
        <source>Incomplete color space</source>
        <translation>Unvollständiger Farbraum</translation>
    </message>
    <message>
        <source>Image already is pure gray</source>
        <translation>Das Bild ist bereits reines Grau</translation>
    </message>
    <message>
        <source>Transparency is locked on this layer. You can use color.
Or back to the editor and unlock transparency / duplicate the layer.</source>
        <translation>Die Transparenz dieser Ebene ist fixiert. Sie können Farbe verwenden.
Oder kehren Sie zum Editor zurück und lösen Sie die Transparenz / duplizieren Sie die Ebene.</translation>
    </message>
    <message>
        <source>Velmoria preset</source>
        <translation>Velmoria-Vorgabe</translation>
    </message>
    <message>
        <source>Load parameters from</source>
        <translation>Parameter laden aus</translation>
    </message>
    <message>
        <source>Save current parameters as</source>
        <translation>Aktuelle Parameter speichern unter</translation>
    </message>
</context>
<context>
    <name>PresetsDialogUIClass</name>
    <message>
        <source>User presets</source>
        <translation>Benutzervorgaben</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Import presets</source>
        <translation>Vorgaben importieren</translation>
    </message>
    <message>
        <source>Export presets</source>
        <translation>Vorgaben exportieren</translation>
    </message>
</context>
<context>
    <name>ACCOptionsDlg</name>
    <message>
        <source>Auto Color Correction Options</source>
        <translation>Optionen der automatischen Farbkorrektur</translation>
    </message>
    <message>
        <source>Algorithms</source>
        <translation>Algorithmen</translation>
    </message>
    <message>
        <source>Enhance Monochromatic Contrast</source>
        <translation>Monochromatischen Kontrast verbessern</translation>
    </message>
    <message>
        <source>Enhance Per Channel Contrast</source>
        <translation>Kontrast je Kanal verbessern</translation>
    </message>
    <message>
        <source>Target Colors &amp;&amp; Clipping</source>
        <translation>Zielfarben &amp;&amp; Beschneidung</translation>
    </message>
    <message>
        <source>Shadows clip</source>
        <translation>Tiefen beschneiden</translation>
    </message>
    <message>
        <source>Highlights clip</source>
        <translation>Lichter beschneiden</translation>
    </message>
    <message>
        <source>Save as defaults</source>
        <translation>Als Standard speichern</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Standard wiederherstellen</translation>
    </message>
</context>
<context>
    <name>CTX:PresetsVelmoria</name>
    <message>
        <source>Almond</source>
        <translation>Mandel</translation>
    </message>
    <message>
        <source>Black Strokes</source>
        <translation>Schwarze Striche</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Wolke</translation>
    </message>
    <message>
        <source>Double Frame</source>
        <translation>Doppelrahmen</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>Glas</translation>
    </message>
    <message>
        <source>Glaze</source>
        <translation>Glasur</translation>
    </message>
    <message>
        <source>Gold Frame</source>
        <translation>Goldrahmen</translation>
    </message>
    <message>
        <source>Harmony</source>
        <translation>Harmonie</translation>
    </message>
    <message>
        <source>Memory Book</source>
        <translation>Erinnerungsbuch</translation>
    </message>
    <message>
        <source>Postcard</source>
        <translation>Postkarte</translation>
    </message>
    <message>
        <source>Retro Style</source>
        <translation>Retrostil</translation>
    </message>
    <message>
        <source>Silver Frame</source>
        <translation>Silberrahmen</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Vintage</translation>
    </message>
    <message>
        <source>B&amp;W Photo</source>
        <translation>S/W-Foto</translation>
    </message>
    <message>
        <source>B&amp;W Bright</source>
        <translation>S/W hell</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>Sepia Light</source>
        <translation>Sepia hell</translation>
    </message>
    <message>
        <source>Warm</source>
        <translation>Warm</translation>
    </message>
    <message>
        <source>Restrained Color</source>
        <translation>Zurückhaltende Farbe</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Apple Green</source>
        <translation>Apfelgrün</translation>
    </message>
    <message>
        <source>Baroque</source>
        <translation>Barock</translation>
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
        <translation>Dunkelgrün</translation>
    </message>
    <message>
        <source>Easter</source>
        <translation>Ostern</translation>
    </message>
    <message>
        <source>Flower Garland</source>
        <translation>Blumengirlande</translation>
    </message>
    <message>
        <source>Forget-Me-Not</source>
        <translation>Vergissmeinnicht</translation>
    </message>
    <message>
        <source>Geometric</source>
        <translation>Geometrisch</translation>
    </message>
    <message>
        <source>Gothic</source>
        <translation>Gotisch</translation>
    </message>
    <message>
        <source>Gray Alder Wood</source>
        <translation>Grauerlenholz</translation>
    </message>
    <message>
        <source>Gray Brick</source>
        <translation>Grauer Ziegel</translation>
    </message>
    <message>
        <source>Holly</source>
        <translation>Stechpalme</translation>
    </message>
    <message>
        <source>Jingle Bells</source>
        <translation>Glöckchen</translation>
    </message>
    <message>
        <source>Jungle</source>
        <translation>Dschungel</translation>
    </message>
    <message>
        <source>Lemon Chiffon</source>
        <translation>Zitronenchiffon</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Brief</translation>
    </message>
    <message>
        <source>Luxury</source>
        <translation>Luxus</translation>
    </message>
    <message>
        <source>Moss Green</source>
        <translation>Moosgrün</translation>
    </message>
    <message>
        <source>Pumpkins</source>
        <translation>Kürbisse</translation>
    </message>
    <message>
        <source>Shabby Chic</source>
        <translation>Shabby Chic</translation>
    </message>
    <message>
        <source>Simple Elegance</source>
        <translation>Schlichte Eleganz</translation>
    </message>
    <message>
        <source>Snowflakes</source>
        <translation>Schneeflocken</translation>
    </message>
    <message>
        <source>Xmas</source>
        <translation>Weihnachten</translation>
    </message>
    <message>
        <source>Black Frame</source>
        <translation>Schwarzer Rahmen</translation>
    </message>
    <message>
        <source>Blackberry</source>
        <translation>Brombeere</translation>
    </message>
    <message>
        <source>Chief</source>
        <translation>Chef</translation>
    </message>
    <message>
        <source>Cotton Candy</source>
        <translation>Zuckerwatte</translation>
    </message>
    <message>
        <source>Duplex</source>
        <translation>Duplex</translation>
    </message>
    <message>
        <source>Elegant</source>
        <translation>Elegant</translation>
    </message>
    <message>
        <source>Garnet</source>
        <translation>Granat</translation>
    </message>
    <message>
        <source>Honeydew</source>
        <translation>Honigmelone</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Limette</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>Mitternacht</translation>
    </message>
    <message>
        <source>Misty</source>
        <translation>Neblig</translation>
    </message>
    <message>
        <source>Right Shift</source>
        <translation>Nach rechts</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>Wide Frame</source>
        <translation>Breiter Rahmen</translation>
    </message>
    <message>
        <source>Amethyst</source>
        <translation>Amethyst</translation>
    </message>
    <message>
        <source>Cold Night</source>
        <translation>Kalte Nacht</translation>
    </message>
    <message>
        <source>Ice Cream</source>
        <translation>Eiscreme</translation>
    </message>
    <message>
        <source>Ice Flowers</source>
        <translation>Eisblumen</translation>
    </message>
    <message>
        <source>Rime</source>
        <translation>Raureif</translation>
    </message>
    <message>
        <source>Salt &amp; Pepper</source>
        <translation>Salz und Pfeffer</translation>
    </message>
    <message>
        <source>Sand Blast</source>
        <translation>Sandstrahl</translation>
    </message>
    <message>
        <source>Snowstorm</source>
        <translation>Schneesturm</translation>
    </message>
    <message>
        <source>Intense</source>
        <translation>Intensiv</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>Natürlich</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rose</translation>
    </message>
    <message>
        <source>B&amp;W</source>
        <translation>S/W</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Blue Lines</source>
        <translation>Blaue Linien</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Braun</translation>
    </message>
    <message>
        <source>Color Halftone</source>
        <translation>Farbraster</translation>
    </message>
    <message>
        <source>Comic Lines</source>
        <translation>Comic-Linien</translation>
    </message>
    <message>
        <source>Cross-Stitch</source>
        <translation>Kreuzstich</translation>
    </message>
    <message>
        <source>Dash</source>
        <translation>Striche</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Gross BW</source>
        <translation>Grob S/W</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>Monochrom</translation>
    </message>
    <message>
        <source>Orange Dots</source>
        <translation>Orange Punkte</translation>
    </message>
    <message>
        <source>Pink Disco</source>
        <translation>Pinke Disco</translation>
    </message>
    <message>
        <source>Pixel Art</source>
        <translation>Pixelkunst</translation>
    </message>
    <message>
        <source>Pop Art</source>
        <translation>Pop-Art</translation>
    </message>
    <message>
        <source>Strips</source>
        <translation>Streifen</translation>
    </message>
    <message>
        <source>BW</source>
        <translation>S/W</translation>
    </message>
    <message>
        <source>BW Contrast</source>
        <translation>S/W kontrastreich</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Inverse</source>
        <translation>Umgekehrt</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>More Blue</source>
        <translation>Mehr Blau</translation>
    </message>
    <message>
        <source>More Green</source>
        <translation>Mehr Grün</translation>
    </message>
    <message>
        <source>More Red</source>
        <translation>Mehr Rot</translation>
    </message>
    <message>
        <source>Black Reverse</source>
        <translation>Schwarze Rückseite</translation>
    </message>
    <message>
        <source>Bottom Curl</source>
        <translation>Unten eingerollt</translation>
    </message>
    <message>
        <source>Bronze Reverse</source>
        <translation>Bronzene Rückseite</translation>
    </message>
    <message>
        <source>Celadon Background</source>
        <translation>Seladon-Hintergrund</translation>
    </message>
    <message>
        <source>Dark Lavender Background</source>
        <translation>Dunkellavendel-Hintergrund</translation>
    </message>
    <message>
        <source>Gold Reverse</source>
        <translation>Goldene Rückseite</translation>
    </message>
    <message>
        <source>Left Curl</source>
        <translation>Links eingerollt</translation>
    </message>
    <message>
        <source>Rouleau</source>
        <translation>Rolle</translation>
    </message>
    <message>
        <source>Silver Reverse</source>
        <translation>Silberne Rückseite</translation>
    </message>
    <message>
        <source>Slight Curl</source>
        <translation>Leicht eingerollt</translation>
    </message>
    <message>
        <source>Christmas</source>
        <translation>Weihnachten</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Klassisch</translation>
    </message>
    <message>
        <source>Darkwood</source>
        <translation>Dunkles Holz</translation>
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
        <translation>Goldglanz</translation>
    </message>
    <message>
        <source>Graphite</source>
        <translation>Graphit</translation>
    </message>
    <message>
        <source>Happy New Year</source>
        <translation>Frohes neues Jahr</translation>
    </message>
    <message>
        <source>Harvest</source>
        <translation>Ernte</translation>
    </message>
    <message>
        <source>Heliotrope</source>
        <translation>Heliotrop</translation>
    </message>
    <message>
        <source>High-Tech</source>
        <translation>Hightech</translation>
    </message>
    <message>
        <source>Ivory</source>
        <translation>Elfenbein</translation>
    </message>
    <message>
        <source>Old School</source>
        <translation>Alte Schule</translation>
    </message>
    <message>
        <source>Oval</source>
        <translation>Oval</translation>
    </message>
    <message>
        <source>Peach</source>
        <translation>Pfirsich</translation>
    </message>
    <message>
        <source>Photo Album</source>
        <translation>Fotoalbum</translation>
    </message>
    <message>
        <source>Platinum</source>
        <translation>Platin</translation>
    </message>
    <message>
        <source>Provence</source>
        <translation>Provence</translation>
    </message>
    <message>
        <source>Quartz</source>
        <translation>Quarz</translation>
    </message>
    <message>
        <source>Romantic</source>
        <translation>Romantisch</translation>
    </message>
    <message>
        <source>Sacrament</source>
        <translation>Sakrament</translation>
    </message>
    <message>
        <source>White Chocolate</source>
        <translation>Weiße Schokolade</translation>
    </message>
    <message>
        <source>Winter Forest</source>
        <translation>Winterwald</translation>
    </message>
    <message>
        <source>B-Day</source>
        <translation>Geburtstag</translation>
    </message>
    <message>
        <source>Camomile</source>
        <translation>Kamille</translation>
    </message>
    <message>
        <source>Сelebration</source>
        <translation>Feier</translation>
    </message>
    <message>
        <source>Christmas Balls</source>
        <translation>Weihnachtskugeln</translation>
    </message>
    <message>
        <source>Coffee Time</source>
        <translation>Kaffeezeit</translation>
    </message>
    <message>
        <source>Comics</source>
        <translation>Comics</translation>
    </message>
    <message>
        <source>Cupid's-Delight</source>
        <translation>Amors Freude</translation>
    </message>
    <message>
        <source>Flowers</source>
        <translation>Blumen</translation>
    </message>
    <message>
        <source>Green </source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Hall of Fame</source>
        <translation>Ruhmeshalle</translation>
    </message>
    <message>
        <source>Holiday Rush</source>
        <translation>Feiertagstrubel</translation>
    </message>
    <message>
        <source>Little Princess</source>
        <translation>Kleine Prinzessin</translation>
    </message>
    <message>
        <source>Love Letter</source>
        <translation>Liebesbrief</translation>
    </message>
    <message>
        <source>Merry Xmas</source>
        <translation>Frohe Weihnachten</translation>
    </message>
    <message>
        <source>Ornamental</source>
        <translation>Ornamental</translation>
    </message>
    <message>
        <source>Plants</source>
        <translation>Pflanzen</translation>
    </message>
    <message>
        <source>Spring</source>
        <translation>Frühling</translation>
    </message>
    <message>
        <source>Starry Sky</source>
        <translation>Sternenhimmel</translation>
    </message>
    <message>
        <source>Stellar </source>
        <translation>Sternenhaft</translation>
    </message>
    <message>
        <source>Strawberry</source>
        <translation>Erdbeere</translation>
    </message>
    <message>
        <source>Sunny Day</source>
        <translation>Sonniger Tag</translation>
    </message>
    <message>
        <source>Sweet Couple </source>
        <translation>Süßes Paar</translation>
    </message>
    <message>
        <source>Trick or Treat</source>
        <translation>Süßes oder Saures</translation>
    </message>
    <message>
        <source>Valentine</source>
        <translation>Valentinstag</translation>
    </message>
    <message>
        <source>Vitrage</source>
        <translation>Buntglas</translation>
    </message>
    <message>
        <source>Witchcraft</source>
        <translation>Hexerei</translation>
    </message>
    <message>
        <source>Xmas Cheer</source>
        <translation>Weihnachtsfreude</translation>
    </message>
    <message>
        <source>Yellow Shapes</source>
        <translation>Gelbe Formen</translation>
    </message>
    <message>
        <source>Black Coffee</source>
        <translation>Schwarzer Kaffee</translation>
    </message>
    <message>
        <source>Black Mirror</source>
        <translation>Schwarzer Spiegel</translation>
    </message>
    <message>
        <source>Black Rags</source>
        <translation>Schwarze Fetzen</translation>
    </message>
    <message>
        <source>Caribbean</source>
        <translation>Karibik</translation>
    </message>
    <message>
        <source>Flour</source>
        <translation>Mehl</translation>
    </message>
    <message>
        <source>Hot Sand</source>
        <translation>Heißer Sand</translation>
    </message>
    <message>
        <source>Magic</source>
        <translation>Magie</translation>
    </message>
    <message>
        <source>Matt</source>
        <translation>Matt</translation>
    </message>
    <message>
        <source>Metallic</source>
        <translation>Metallisch</translation>
    </message>
    <message>
        <source>Newsprint</source>
        <translation>Zeitungspapier</translation>
    </message>
    <message>
        <source>Rags</source>
        <translation>Fetzen</translation>
    </message>
    <message>
        <source>Rust</source>
        <translation>Rost</translation>
    </message>
    <message>
        <source>Shimmer</source>
        <translation>Schimmer</translation>
    </message>
    <message>
        <source>Snow Powder</source>
        <translation>Pulverschnee</translation>
    </message>
    <message>
        <source>White Rags</source>
        <translation>Weiße Fetzen</translation>
    </message>
    <message>
        <source>Black Water</source>
        <translation>Schwarzes Wasser</translation>
    </message>
    <message>
        <source>Deep Blue</source>
        <translation>Tiefblau</translation>
    </message>
    <message>
        <source>Licorice</source>
        <translation>Lakritz</translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation>Minimal</translation>
    </message>
    <message>
        <source>Paint Strokes</source>
        <translation>Pinselstriche</translation>
    </message>
    <message>
        <source>Royal Purple</source>
        <translation>Königspurpur</translation>
    </message>
    <message>
        <source>Sienna</source>
        <translation>Siena</translation>
    </message>
    <message>
        <source>Squared</source>
        <translation>Kariert</translation>
    </message>
    <message>
        <source>Straw</source>
        <translation>Stroh</translation>
    </message>
    <message>
        <source>Thin Lines</source>
        <translation>Dünne Linien</translation>
    </message>
    <message>
        <source>Wicker</source>
        <translation>Korbgeflecht</translation>
    </message>
    <message>
        <source>Bubble Gum</source>
        <translation>Kaugummi</translation>
    </message>
    <message>
        <source>Crystal</source>
        <translation>Kristall</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Diamant</translation>
    </message>
    <message>
        <source>Dusty Rose</source>
        <translation>Altrosa</translation>
    </message>
    <message>
        <source>Gold Leaf</source>
        <translation>Blattgold</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Weltraum</translation>
    </message>
    <message>
        <source>Sparkles</source>
        <translation>Funkeln</translation>
    </message>
    <message>
        <source>Colorful</source>
        <translation>Bunt</translation>
    </message>
    <message>
        <source>Disco Ball</source>
        <translation>Discokugel</translation>
    </message>
    <message>
        <source>Fancywork</source>
        <translation>Handarbeit</translation>
    </message>
    <message>
        <source>Flamingo</source>
        <translation>Flamingo</translation>
    </message>
    <message>
        <source>Gold Dust</source>
        <translation>Goldstaub</translation>
    </message>
    <message>
        <source>Lump Sugar</source>
        <translation>Würfelzucker</translation>
    </message>
    <message>
        <source>Marshmallow</source>
        <translation>Marshmallow</translation>
    </message>
    <message>
        <source>Moroccan</source>
        <translation>Marokkanisch</translation>
    </message>
    <message>
        <source>Orchid</source>
        <translation>Orchidee</translation>
    </message>
    <message>
        <source>Pixelation</source>
        <translation>Verpixelung</translation>
    </message>
    <message>
        <source>Plasma TV</source>
        <translation>Plasmafernseher</translation>
    </message>
    <message>
        <source>Stardust</source>
        <translation>Sternenstaub</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>Fliese</translation>
    </message>
    <message>
        <source>Modern</source>
        <translation>Modern</translation>
    </message>
    <message>
        <source>Desert Night</source>
        <translation>Wüstennacht</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsie</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Himmelblau</translation>
    </message>
    <message>
        <source>Emerald</source>
        <translation>Smaragd</translation>
    </message>
    <message>
        <source>Blond</source>
        <translation>Blond</translation>
    </message>
    <message>
        <source>Cashmere</source>
        <translation>Kaschmir</translation>
    </message>
    <message>
        <source>Honey</source>
        <translation>Honig</translation>
    </message>
    <message>
        <source>Ocean Waves</source>
        <translation>Meereswellen</translation>
    </message>
    <message>
        <source>Accent</source>
        <translation>Akzent</translation>
    </message>
    <message>
        <source>Twilight Lavender</source>
        <translation>Dämmerlavendel</translation>
    </message>
    <message>
        <source>Ultra Pink</source>
        <translation>Ultrapink</translation>
    </message>
    <message>
        <source>Vivid</source>
        <translation>Lebendig</translation>
    </message>
    <message>
        <source>Tea Rose</source>
        <translation>Teerose</translation>
    </message>
    <message>
        <source>Fusion</source>
        <translation>Fusion</translation>
    </message>
    <message>
        <source>Neon Light</source>
        <translation>Neonlicht</translation>
    </message>
    <message>
        <source>Incognito</source>
        <translation>Inkognito</translation>
    </message>
    <message>
        <source>Cornflower</source>
        <translation>Kornblume</translation>
    </message>
    <message>
        <source>Radiant</source>
        <translation>Strahlend</translation>
    </message>
    <message>
        <source>Desaturation</source>
        <translation>Entsättigung</translation>
    </message>
    <message>
        <source>Coral</source>
        <translation>Koralle</translation>
    </message>
    <message>
        <source>Forest Mint</source>
        <translation>Waldminze</translation>
    </message>
    <message>
        <source>Rhythm</source>
        <translation>Rhythmus</translation>
    </message>
    <message>
        <source>Storm</source>
        <translation>Sturm</translation>
    </message>
    <message>
        <source>Dust</source>
        <translation>Staub</translation>
    </message>
    <message>
        <source>Haze</source>
        <translation>Dunst</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>Tinte</translation>
    </message>
    <message>
        <source>Nude Stripes</source>
        <translation>Hautfarbene Streifen</translation>
    </message>
    <message>
        <source>Onyx</source>
        <translation>Onyx</translation>
    </message>
    <message>
        <source>Silk</source>
        <translation>Seide</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>Schnee</translation>
    </message>
    <message>
        <source>Soft Strokes</source>
        <translation>Weiche Striche</translation>
    </message>
    <message>
        <source>Strings</source>
        <translation>Saiten</translation>
    </message>
    <message>
        <source>Wine Red</source>
        <translation>Weinrot</translation>
    </message>
    <message>
        <source>Cold</source>
        <translation>Kalt</translation>
    </message>
    <message>
        <source>Darkening</source>
        <translation>Abdunkeln</translation>
    </message>
    <message>
        <source>Lightening</source>
        <translation>Aufhellen</translation>
    </message>
    <message>
        <source>Baby Blue</source>
        <translation>Babyblau</translation>
    </message>
    <message>
        <source>Cyclamen</source>
        <translation>Alpenveilchen</translation>
    </message>
    <message>
        <source>Delicate</source>
        <translation>Zart</translation>
    </message>
    <message>
        <source>Eclipse</source>
        <translation>Finsternis</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Verblasst</translation>
    </message>
    <message>
        <source>Flair</source>
        <translation>Flair</translation>
    </message>
    <message>
        <source>Flax</source>
        <translation>Flachs</translation>
    </message>
    <message>
        <source>Gray Vignette</source>
        <translation>Graue Vignette</translation>
    </message>
    <message>
        <source>Intense Shading</source>
        <translation>Starke Schattierung</translation>
    </message>
    <message>
        <source>Joyful Orange</source>
        <translation>Fröhliches Orange</translation>
    </message>
    <message>
        <source>Light Shading</source>
        <translation>Leichte Schattierung</translation>
    </message>
    <message>
        <source>Medium Shading</source>
        <translation>Mittlere Schattierung</translation>
    </message>
    <message>
        <source>Retro Movie</source>
        <translation>Retrofilm</translation>
    </message>
    <message>
        <source>Rounded Corners</source>
        <translation>Abgerundete Ecken</translation>
    </message>
    <message>
        <source>Soft Focus</source>
        <translation>Weichzeichner</translation>
    </message>
    <message>
        <source>Transparent Oval</source>
        <translation>Transparentes Oval</translation>
    </message>
    <message>
        <source>White Cloud</source>
        <translation>Weiße Wolke</translation>
    </message>
    <message>
        <source>Alter Ego</source>
        <translation>Alter Ego</translation>
    </message>
    <message>
        <source>Blotches</source>
        <translation>Kleckse</translation>
    </message>
    <message>
        <source>Blue Lemon</source>
        <translation>Blaue Zitrone</translation>
    </message>
    <message>
        <source>Hide and Seek</source>
        <translation>Versteckspiel</translation>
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
        <translation>Fata Morgana</translation>
    </message>
    <message>
        <source>Passion Rouge</source>
        <translation>Leidenschaftsrot</translation>
    </message>
    <message>
        <source>Retro Gleam</source>
        <translation>Retroglanz</translation>
    </message>
    <message>
        <source>Super Shift Green Violet</source>
        <translation>Superverschiebung Grün-Violett</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertikal</translation>
    </message>
</context>
<context>
    <name>Modules</name>
    <message>
        <source>Classic</source>
        <translation>Klassisch</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Muster</translation>
    </message>
    <message>
        <source>Strokes</source>
        <translation>Striche</translation>
    </message>
    <message>
        <source>Scratches</source>
        <translation>Kratzer</translation>
    </message>
    <message>
        <source>Page Curl</source>
        <translation>Eselsohr</translation>
    </message>
    <message>
        <source>Squares</source>
        <translation>Quadrate</translation>
    </message>
    <message>
        <source>Ragged</source>
        <translation>Ausgefranst</translation>
    </message>
    <message>
        <source>Spray</source>
        <translation>Spray</translation>
    </message>
    <message>
        <source>Artistic</source>
        <translation>Künstlerisch</translation>
    </message>
    <message>
        <source>Frost</source>
        <translation>Frost</translation>
    </message>
    <message>
        <source>Artistic Crop</source>
        <translation>Kunstzuschnitt</translation>
    </message>
    <message>
        <source>Partout</source>
        <translation>Passepartout</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Vintage</translation>
    </message>
    <message>
        <source>Black and White</source>
        <translation>Schwarzweiß</translation>
    </message>
    <message>
        <source>Shift Colors</source>
        <translation>Farben verschieben</translation>
    </message>
    <message>
        <source>Channel Mixer</source>
        <translation>Kanalmixer</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Textur</translation>
    </message>
    <message>
        <source>Glamour</source>
        <translation>Glamour</translation>
    </message>
    <message>
        <source>Two Keys</source>
        <translation>Zwei Tasten</translation>
    </message>
    <message>
        <source>Halftone</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>Stripes</source>
        <translation>Streifen</translation>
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
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Klassisch&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ein Rahmen aus einem oder mehreren farbigen Rändern um das Bild.</translation>
    </message>
    <message>
        <source>HINT Pattern</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Muster&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ein mit einem Muster gefüllter Rahmen.</translation>
    </message>
    <message>
        <source>HINT Strokes</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Striche&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ein Rahmen aus Pinselstrichen entlang der Ränder.</translation>
    </message>
    <message>
        <source>HINT Scratches</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Kratzer&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Kratzer und Körnung über dem Bild, wie auf altem Film.</translation>
    </message>
    <message>
        <source>HINT Page Curl</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Eselsohr&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Rollt eine Ecke des Bildes wie eine Seite ein.</translation>
    </message>
    <message>
        <source>HINT Squares</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Quadrate&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ein Rahmen aus Quadraten, die die Ränder auflösen.</translation>
    </message>
    <message>
        <source>HINT Ragged</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Ausgefranst&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ausgefranste, gerissene Ränder.</translation>
    </message>
    <message>
        <source>HINT Spray</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Spray&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Wie mit der Airbrush weggesprühte Ränder.</translation>
    </message>
    <message>
        <source>HINT Artistic</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Künstlerisch&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Künstlerische Ränder aus einer Maske.</translation>
    </message>
    <message>
        <source>HINT Frost</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Frost&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Vereiste Ränder wie an einem kalten Fenster.</translation>
    </message>
    <message>
        <source>HINT Artistic Crop</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Kunstzuschnitt&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Schneidet das Bild auf eine künstlerische Form zu.</translation>
    </message>
    <message>
        <source>HINT Partout</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Passepartout&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ein Passepartout um das Bild wie in einem Bilderrahmen.</translation>
    </message>
    <message>
        <source>HINT Vintage</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Vintage&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Die Töne, die Vignette und die Abnutzung eines alten Fotos.</translation>
    </message>
    <message>
        <source>HINT Vova Dodivud Udazez</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Vova Dodivud Udazez&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Rahmen aus Rahmenpaketen, mit Plätzen für Ihre Fotos.</translation>
    </message>
    <message>
        <source>HINT Black and White</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Schwarzweiß&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Macht das Bild schwarzweiß, mit einer Mischung der Kanäle.</translation>
    </message>
    <message>
        <source>HINT Shift Colors</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Farben verschieben&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Verschiebt die Farben des Bildes.</translation>
    </message>
    <message>
        <source>HINT Channel Mixer</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Kanalmixer&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Mischt die Farbkanäle zu neuen.</translation>
    </message>
    <message>
        <source>HINT Texture</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Textur&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Legt eine Textur über das Bild.</translation>
    </message>
    <message>
        <source>HINT Glamour</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Glamour&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ein weiches Leuchten, das die Haut glättet und das Bild aufhellt.</translation>
    </message>
    <message>
        <source>HINT Two Keys</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Zwei Tasten&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Macht aus den dunklen und den hellen Tönen zwei Farben.</translation>
    </message>
    <message>
        <source>HINT Halftone</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Raster&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Druckt das Bild als Punkte wie in einer Zeitung.</translation>
    </message>
    <message>
        <source>HINT Stripes</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Streifen&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Streifen über dem Bild.</translation>
    </message>
    <message>
        <source>HINT Glitch</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Glitch&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Digitale Störungen: verschobene Zeilen, Farbkanäle und Rauschen.</translation>
    </message>
</context>
<context>
    <name>ComboBoxes</name>
    <message>
        <source>Center</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Kreis</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Rechtwinklig</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Rhomb</source>
        <translation>Raute</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Quadrat</translation>
    </message>
    <message>
        <source>Triangular</source>
        <translation>Dreieckig</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Weich</translation>
    </message>
    <message>
        <source>Grain</source>
        <translation>Körnung</translation>
    </message>
    <message>
        <source>Spot</source>
        <translation>Fleck</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Ineinanderkopieren</translation>
    </message>
    <message>
        <source>Softlight</source>
        <translation>Weiches Licht</translation>
    </message>
</context>
<context>
    <name>Navigator</name>
    <message>
        <source>Navigator</source>
        <translation>Navigator</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>Reduce Scale</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Fit image</source>
        <translation>Bild einpassen</translation>
    </message>
</context>
<context>
    <name>Zorpa::DataView::Navigator</name>
    <message>
        <source>Navigator</source>
        <translation>Navigator</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>Reduce Scale</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Fit image</source>
        <translation>Bild einpassen</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Navigator&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Zeigt das ganze Bild; der Rahmen markiert den Teil in der Ansicht. Ziehen Sie den Rahmen, um die Ansicht zu verschieben; ändern Sie den Maßstab mit dem Feld, dem Schieberegler oder den Schaltflächen.</translation>
    </message>
</context>
<context>
    <name>PackListUpdate</name>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>New frame pack is available! Update the list of the packs?</source>
        <translation>Ein neues Rahmenpaket ist verfügbar! Die Liste der Pakete aktualisieren?</translation>
    </message>
</context>
<context>
    <name>PackManager</name>
    <message>
        <source>Put to favorites</source>
        <translation>Zu Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>Select a pack of the list to download it.</source>
        <translation>Wählen Sie ein Paket der Liste, um es herunterzuladen.</translation>
    </message>
    <message>
        <source>Select a pack in the pack folder to delete it.</source>
        <translation>Wählen Sie ein Paket im Paketordner, um es zu löschen.</translation>
    </message>
    <message>
        <source>This pack is in the pack folder already.</source>
        <translation>Dieses Paket ist bereits im Paketordner.</translation>
    </message>
    <message>
        <source>The pack list gives no download for this pack (its size and checksum).</source>
        <translation>Die Paketliste nennt für dieses Paket keinen Download (Größe und Prüfsumme).</translation>
    </message>
    <message>
        <source>Download the selected pack into the pack folder.</source>
        <translation>Das gewählte Paket in den Paketordner herunterladen.</translation>
    </message>
    <message>
        <source>Delete the selected pack from the pack folder.</source>
        <translation>Das gewählte Paket aus dem Paketordner löschen.</translation>
    </message>
    <message>
        <source>This pack is not in the pack folder: there is nothing to delete.</source>
        <translation>Dieses Paket ist nicht im Paketordner: Es gibt nichts zu löschen.</translation>
    </message>
    <message>
        <source>Select one pack at a time to download it.</source>
        <translation>Wählen Sie zum Herunterladen jeweils ein einzelnes Paket.</translation>
    </message>
    <message>
        <source>Delete the selected packs from the pack folder.</source>
        <translation>Die gewählten Pakete aus dem Paketordner löschen.</translation>
    </message>
    <message>
        <source>Some of the selected packs are not in the pack folder: select only packs that are there to delete them.</source>
        <translation>Einige der gewählten Pakete sind nicht im Paketordner: Wählen Sie zum Löschen nur Pakete, die dort sind.</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>Download fehlgeschlagen: %1.</translation>
    </message>
    <message>
        <source>the pack list gives no size and checksum</source>
        <translation>die Paketliste nennt weder Größe noch Prüfsumme</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Wird heruntergeladen...</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigene</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Heruntergeladen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Using only</source>
        <translation>Nur verwendete</translation>
    </message>
    <message>
        <source>Liked only</source>
        <translation>Nur Favoriten</translation>
    </message>
    <message>
        <source>Not loaded</source>
        <translation>Nicht geladen</translation>
    </message>
    <message>
        <source>Available Frame Packs</source>
        <translation>Verfügbare Rahmenpakete</translation>
    </message>
    <message>
        <source>Reload List</source>
        <translation>Liste neu laden</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Stroke list mode</source>
        <translation>Listenansicht</translation>
    </message>
    <message>
        <source>Icon grid mode</source>
        <translation>Symbolraster</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>no download server is set</source>
        <translation>Es ist kein Download-Server eingestellt</translation>
    </message>
    <message>
        <source>Pack: %1
It will be removed, are you sure ?</source>
        <translation>Paket: %1
Es wird entfernt. Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Specified packs will be removed, are you sure ?</source>
        <translation>Die gewählten Pakete werden entfernt. Sind Sie sicher?</translation>
    </message>
    <message>
        <source>File: %1
Can't delete the file.
Perhaps it is open in the Frame or some program.</source>
        <translation>Datei: %1
Die Datei kann nicht gelöscht werden.
Vielleicht ist sie im Rahmen oder in einem anderen Programm geöffnet.</translation>
    </message>
    <message>
        <source>Updating Information... </source>
        <translation>Informationen werden aktualisiert... </translation>
    </message>
    <message>
        <source>The pack cannot be downloaded: no download server is set.</source>
        <translation>Das Paket kann nicht geladen werden: Es ist kein Download-Server eingestellt.</translation>
    </message>
    <message>
        <source>The list of packs cannot be reloaded: no download server is set.</source>
        <translation>Die Paketliste kann nicht neu geladen werden: Es ist kein Download-Server eingestellt.</translation>
    </message>
</context>
<context>
    <name>OptionsUIClass</name>
    <message>
        <source>Under Settings Panel</source>
        <translation>Unter dem Einstellungsbereich</translation>
    </message>
    <message>
        <source>Under Image Window</source>
        <translation>Unter dem Bildfenster</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Select Pack Folder</source>
        <translation>Paketordner wählen</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Interface Scale</source>
        <translation>Skalierung der Oberfläche</translation>
    </message>
    <message>
        <source>Interface Theme</source>
        <translation>Design der Oberfläche</translation>
    </message>
    <message>
        <source>Autorun after each changing</source>
        <translation>Nach jeder Änderung automatisch ausführen</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Zuletzt geöffnete Dateien</translation>
    </message>
    <message>
        <source>Lock the Control Panel</source>
        <translation>Bedienfeld fixieren</translation>
    </message>
    <message>
        <source>Zoom fit after frame select</source>
        <translation>Nach Rahmenwahl einpassen</translation>
    </message>
    <message>
        <source>Set Frame Packs Folder</source>
        <translation>Ordner der Rahmenpakete festlegen</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Hints</source>
        <translation>Hinweise</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Categories</name>
    <message>
        <source>Frames</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effekte</translation>
    </message>
    <message>
        <source>HINT Frames</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Rahmen&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Effekte, die einen Rahmen oder Ränder um das Bild legen.</translation>
    </message>
    <message>
        <source>HINT Effects</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Effekte&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Effekte, die Töne, Farben oder Struktur des Bildes ändern.</translation>
    </message>
</context>
<context>
    <name>BatchProgressUIClass</name>
    <message>
        <source>Batch processing</source>
        <translation>Stapelverarbeitung</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Vorbereitung...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Process will be canceled, you are assured ?</source>
        <translation>Der Vorgang wird abgebrochen. Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Process is canceled, wait for end...</source>
        <translation>Der Vorgang wird abgebrochen, bitte warten...</translation>
    </message>
</context>
<context>
    <name>PresetsUIClass</name>
    <message>
        <source>User presets</source>
        <translation>Eigene Vorgaben</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Stil:</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Vor dem Import alle löschen</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>Wenn der Name schon vergeben ist:</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>Umbenennen und hinzufügen</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
</context>
<context>
    <name>CommonText</name>
    <message>
        <source>Load image from file</source>
        <translation>Bild aus Datei laden</translation>
    </message>
    <message>
        <source>Save result image into file</source>
        <translation>Ergebnis in Datei speichern</translation>
    </message>
    <message>
        <source>Print result image on printer</source>
        <translation>Ergebnis drucken</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About the program</source>
        <translation>Über das Programm</translation>
    </message>
    <message>
        <source>Apply the result to the image</source>
        <translation>Ergebnis auf das Bild anwenden</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>Cancel the result</source>
        <translation>Ergebnis verwerfen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Stapelverarbeitung</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>LoadImage_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Öffnen&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Öffnet ein Bild aus einer Datei.</translation>
    </message>
    <message>
        <source>SaveImage_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Speichern&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Speichert das Ergebnis in einer Datei.</translation>
    </message>
    <message>
        <source>Print_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Drucken&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Druckt das Ergebnis oder schreibt es als PDF, wenn kein Drucker vorhanden ist.</translation>
    </message>
    <message>
        <source>Help_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Hilfe&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Öffnet die Hilfeseiten.</translation>
    </message>
    <message>
        <source>Info_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Info&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Zeigt die Version des Programms und die Angaben des Herstellers.</translation>
    </message>
    <message>
        <source>Apply_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Anwenden&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Macht das Ergebnis zum neuen Ausgangsbild.</translation>
    </message>
    <message>
        <source>BTN_OPTION_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Einstellungen&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Öffnet die Einstellungen: Sprache, Stil, Ordner und mehr.</translation>
    </message>
    <message>
        <source>Run_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Ausführen&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Führt den Effekt mit den aktuellen Parametern aus.</translation>
    </message>
    <message>
        <source>Cancel_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Abbrechen&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Verwirft das Ergebnis und zeigt wieder das Ausgangsbild.</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Rückgängig&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Nimmt den letzten Pinselstrich der Glitch-Maske zurück.</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Wiederholen&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Zeichnet den zuletzt zurückgenommenen Pinselstrich der Glitch-Maske erneut.</translation>
    </message>
    <message>
        <source>BTN_BATCH_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Stapelverarbeitung&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Wendet eine Vorgabe auf jedes Bild eines Ordners an.</translation>
    </message>
    <message>
        <source>BTN_SHARE_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Teilen&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Teilt das Ergebnis.</translation>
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
        <translation>nur https-Adressen werden angenommen</translation>
    </message>
    <message>
        <source>redirection to a non-https address</source>
        <translation>Umleitung auf eine Adresse ohne https</translation>
    </message>
    <message>
        <source>invalid Content-Length</source>
        <translation>ungültige Content-Length</translation>
    </message>
    <message>
        <source>unexpected size %1</source>
        <translation>unerwartete Größe %1</translation>
    </message>
    <message>
        <source>more data than expected</source>
        <translation>mehr Daten als erwartet</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>no data from the server</source>
        <translation>keine Daten vom Server</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>redirection not followed</source>
        <translation>Umleitung nicht gefolgt</translation>
    </message>
    <message>
        <source>no temporary file</source>
        <translation>keine temporäre Datei</translation>
    </message>
    <message>
        <source>size %1 instead of %2</source>
        <translation>Größe %1 statt %2</translation>
    </message>
    <message>
        <source>checksum mismatch</source>
        <translation>Prüfsumme stimmt nicht</translation>
    </message>
    <message>
        <source>the temporary file %1 was replaced</source>
        <translation>die temporäre Datei %1 wurde ersetzt</translation>
    </message>
    <message>
        <source>cannot rename into %1</source>
        <translation>Umbenennen in %1 nicht möglich</translation>
    </message>
    <message>
        <source>the transfer took longer than %1 s</source>
        <translation>die Übertragung dauerte länger als %1 s</translation>
    </message>
    <message>
        <source>the server sends too slowly (%1 bytes in %2 s, at least %3 needed)</source>
        <translation>der Server sendet zu langsam (%1 Byte in %2 s, mindestens %3 nötig)</translation>
    </message>
</context>
<context>
    <name>CreatePack</name>
    <message>
        <source>Create New Pack</source>
        <translation>Neues Paket erstellen</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Description of New Pack</source>
        <translation>Beschreibung des neuen Pakets</translation>
    </message>
    <message>
        <source>Filename of New Pack</source>
        <translation>Dateiname des neuen Pakets</translation>
    </message>
    <message>
        <source>Folder with .png images</source>
        <translation>Ordner mit .png-Bildern</translation>
    </message>
    <message>
        <source>Select directory with .png images</source>
        <translation>Ordner mit .png-Bildern wählen</translation>
    </message>
    <message>
        <source>This file name is busy (reserved or exists)</source>
        <translation>Dieser Dateiname ist vergeben (reserviert oder vorhanden)</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>No *.png files found at </source>
        <translation>Keine *.png-Dateien gefunden in </translation>
    </message>
    <message>
        <source>Processing *.png files ...</source>
        <translation>*.png-Dateien werden verarbeitet ...</translation>
    </message>
</context>
<context>
    <name>PresetsViewUI</name>
    <message>
        <source>Remove from Favorites</source>
        <translation>Aus Favoriten entfernen</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Zu Favoriten hinzufügen</translation>
    </message>
</context>
<context>
    <name>f26_LikedTab</name>
    <message>
        <source>Apply current frame</source>
        <translation>Aktuellen Rahmen anwenden</translation>
    </message>
</context>
<context>
    <name>FileFormat</name>
    <message>
        <source>%1 (folder %2, where %3 is saved through a new file)</source>
        <translation>%1 (Ordner %2, in dem %3 über eine neue Datei gespeichert wird)</translation>
    </message>
    <message>
        <source>Write error!</source>
        <translation>Schreibfehler!</translation>
    </message>
    <message>
        <source>Read error!</source>
        <translation>Lesefehler!</translation>
    </message>
    <message>
        <source>Bad File Format</source>
        <translation>Ungültiges Dateiformat</translation>
    </message>
    <message>
        <source>Can not open file</source>
        <translation>Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>File is sequential!</source>
        <translation>Die Datei ist nur sequenziell lesbar!</translation>
    </message>
    <message>
        <source>Canceled by user</source>
        <translation>Vom Benutzer abgebrochen</translation>
    </message>
    <message>
        <source>Unknown exception</source>
        <translation>Unbekannte Ausnahme</translation>
    </message>
    <message>
        <source>Not enough memory!</source>
        <translation>Nicht genügend Speicher!</translation>
    </message>
    <message>
        <source>The image's colours can not be converted for this format</source>
        <translation>Die Farben des Bildes können für dieses Format nicht umgewandelt werden</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Seek error!</source>
        <translation>Positionierungsfehler!</translation>
    </message>
    <message>
        <source>Bad TIFF tag!</source>
        <translation>Ungültiges TIFF-Tag!</translation>
    </message>
    <message>
        <source>The metadata value %1 holds more than 65535 values</source>
        <translation>Der Metadatenwert %1 enthält mehr als 65535 Werte</translation>
    </message>
    <message>
        <source>Damaged file: the document names no readable picture</source>
        <translation>Beschädigte Datei: Das Dokument nennt kein lesbares Bild</translation>
    </message>
    <message>
        <source>Damaged file: the picture &quot;%1&quot; can not be read</source>
        <translation>Beschädigte Datei: Das Bild „%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Damaged file: the picture can not be read</source>
        <translation>Beschädigte Datei: Das Bild kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>[PDF] documents are written here, not read</source>
        <translation>[PDF] Dokumente werden hier geschrieben, nicht gelesen</translation>
    </message>
    <message>
        <source>image too large: %1 x %2</source>
        <translation>Bild zu groß: %1 x %2</translation>
    </message>
    <message>
        <source>Image data ends early!</source>
        <translation>Die Bilddaten enden vorzeitig!</translation>
    </message>
    <message>
        <source>Damaged file!</source>
        <translation>Beschädigte Datei!</translation>
    </message>
    <message>
        <source>Unsupported color space!</source>
        <translation>Nicht unterstützter Farbraum!</translation>
    </message>
    <message>
        <source>Unsupported bit depth!</source>
        <translation>Nicht unterstützte Bittiefe!</translation>
    </message>
    <message>
        <source>Can not create PsdFileStruct!</source>
        <translation>PsdFileStruct kann nicht erzeugt werden!</translation>
    </message>
    <message>
        <source>invalid size %1 x %2</source>
        <translation>ungültige Größe %1 x %2</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a Bayer pattern</source>
        <translation>[RAW-Demosaicing] Der Farbfilter ist kein Bayer-Muster</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a diagonal lattice</source>
        <translation>[RAW-Demosaicing] Der Farbfilter ist kein diagonales Gitter</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a green, cyan, magenta and yellow cell</source>
        <translation>[RAW-Demosaicing] Der Farbfilter ist keine Zelle aus Grün, Cyan, Magenta und Gelb</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter pattern is incomplete</source>
        <translation>[RAW-Demosaicing] Das Farbfiltermuster ist unvollständig</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter holds an unknown colour</source>
        <translation>[RAW-Demosaicing] Der Farbfilter enthält eine unbekannte Farbe</translation>
    </message>
    <message>
        <source>a picture of %1 x %2 pixels needs %3 MiB of memory, more than the limit of %4 MiB</source>
        <translation>ein Bild mit %1 x %2 Pixeln braucht %3 MiB Speicher, mehr als die Grenze von %4 MiB</translation>
    </message>
    <message>
        <source>Layer 1</source>
        <translation>Ebene 1</translation>
    </message>
    <message>
        <source>The element &quot;%1&quot; refers to itself</source>
        <translation>Das Element „%1“ verweist auf sich selbst</translation>
    </message>
    <message>
        <source>Unsupported encoding: %1</source>
        <translation>Nicht unterstützte Kodierung: %1</translation>
    </message>
    <message>
        <source>Unsupported compression: %1</source>
        <translation>Nicht unterstützte Kompression: %1</translation>
    </message>
    <message>
        <source>Unsupported JPEG compression (only baseline and extended sequential Huffman coding is read)!</source>
        <translation>Nicht unterstützte JPEG-Kompression (gelesen wird nur Baseline und erweiterte sequenzielle Huffman-Kodierung)!</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>[IPTC] dataset %1 has an extended length field of %2 bytes</source>
        <translation>[IPTC] Datensatz %1 hat ein erweitertes Längenfeld von %2 Bytes</translation>
    </message>
    <message>
        <source>[IPTC] dataset %1 is cut short inside its extended length field</source>
        <translation>[IPTC] Datensatz %1 endet innerhalb seines erweiterten Längenfelds</translation>
    </message>
    <message>
        <source>[IPTC] more than %1 datasets</source>
        <translation>[IPTC] mehr als %1 Datensätze</translation>
    </message>
    <message>
        <source>[IPTC] version dataset %1 holds %2 bytes, two are needed</source>
        <translation>[IPTC] Versionsdatensatz %1 enthält %2 Bytes, nötig sind zwei</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The data is empty, not a picture (%1)</source>
        <translation>Die Daten sind leer, kein Bild (%1)</translation>
    </message>
    <message>
        <source>The data is not a picture of a type the program reads (%1)</source>
        <translation>Die Daten sind kein Bild eines Typs, den das Programm liest (%1)</translation>
    </message>
    <message>
        <source>%1 is an empty file, not a picture (%2)</source>
        <translation>%1 ist eine leere Datei, kein Bild (%2)</translation>
    </message>
    <message>
        <source>%1 is not a picture of a type the program reads (%2)</source>
        <translation>%1 ist kein Bild eines Typs, den das Programm liest (%2)</translation>
    </message>
    <message>
        <source>%1 is not a picture: it is %2</source>
        <translation>%1 ist kein Bild: Es ist %2</translation>
    </message>
    <message>
        <source>red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>exponent</source>
        <translation>Exponent</translation>
    </message>
    <message>
        <source>Adjustment layers saved as empty layers, without their settings: %1</source>
        <translation>Einstellungsebenen als leere Ebenen ohne ihre Einstellungen gespeichert: %1</translation>
    </message>
    <message>
        <source>Layers saved as pixels only: %1</source>
        <translation>Nur als Pixel gespeicherte Ebenen: %1</translation>
    </message>
    <message>
        <source>Layer effects the file holds once per layer, saved without the later ones of their kind: %1</source>
        <translation>Ebeneneffekte, die die Datei nur einmal je Ebene hält, ohne die späteren ihrer Art gespeichert: %1</translation>
    </message>
    <message>
        <source> the ZIP data does not inflate (%1)</source>
        <translation> die ZIP-Daten lassen sich nicht entpacken (%1)</translation>
    </message>
    <message>
        <source>the descriptors nest deeper than %1 levels</source>
        <translation>die Deskriptoren sind tiefer als %1 Ebenen verschachtelt</translation>
    </message>
    <message>
        <source>the descriptor item '%1' has the unknown type '%2'</source>
        <translation>das Deskriptorelement „%1“ hat den unbekannten Typ „%2“</translation>
    </message>
    <message>
        <source>the reference '%1' has the unknown form '%2'</source>
        <translation>der Verweis „%1“ hat die unbekannte Form „%2“</translation>
    </message>
    <message>
        <source>the file ends inside it</source>
        <translation>die Datei endet darin</translation>
    </message>
    <message>
        <source>a block of %1 bytes</source>
        <translation>ein Block von %1 Byte</translation>
    </message>
    <message>
        <source>%1 at offset %2 runs past the end of the file (%3 bytes)</source>
        <translation>%1 bei Offset %2 reicht über das Dateiende hinaus (%3 Byte)</translation>
    </message>
    <message>
        <source>its data runs %1 bytes past its length</source>
        <translation>seine Daten reichen %1 Byte über seine Länge hinaus</translation>
    </message>
    <message>
        <source>the colour mode data</source>
        <translation>die Farbmodusdaten</translation>
    </message>
    <message>
        <source>the palette holds %1 of its 768 bytes</source>
        <translation>die Palette enthält %1 ihrer 768 Byte</translation>
    </message>
    <message>
        <source>the composite of %1 x %2 pixels at offset %3 needs more bytes than the file holds after it (%4)</source>
        <translation>das Gesamtbild von %1 x %2 Pixeln bei Offset %3 braucht mehr Byte, als die Datei danach enthält (%4)</translation>
    </message>
    <message>
        <source>the row length table</source>
        <translation>die Zeilenlängentabelle</translation>
    </message>
    <message>
        <source>the file ends inside its name of %1 bytes</source>
        <translation>die Datei endet in ihrem Namen von %1 Byte</translation>
    </message>
    <message>
        <source>the image resources</source>
        <translation>die Bildressourcen</translation>
    </message>
    <message>
        <source>its length %1 runs %2 bytes past the image resources</source>
        <translation>seine Länge %1 reicht %2 Byte über die Bildressourcen hinaus</translation>
    </message>
    <message>
        <source>it holds %1 of its %2 bytes</source>
        <translation>es enthält %1 seiner %2 Byte</translation>
    </message>
    <message>
        <source>the descriptor runs %1 bytes past the block</source>
        <translation>der Deskriptor reicht %1 Byte über den Block hinaus</translation>
    </message>
    <message>
        <source>its channel count %1 runs past the layer info</source>
        <translation>seine Kanalanzahl %1 reicht über die Ebeneninformationen hinaus</translation>
    </message>
    <message>
        <source>its layer mask data length %1 runs past its extra data</source>
        <translation>die Länge %1 seiner Ebenenmaskendaten reicht über seine Zusatzdaten hinaus</translation>
    </message>
    <message>
        <source>its blending ranges length %1 runs past its extra data</source>
        <translation>die Länge %1 seiner Füllbereiche reicht über seine Zusatzdaten hinaus</translation>
    </message>
    <message>
        <source>its name of %1 bytes runs past its extra data</source>
        <translation>sein Name von %1 Byte reicht über seine Zusatzdaten hinaus</translation>
    </message>
    <message>
        <source>%1 layer records need at least %2 bytes, the layer info holds %3</source>
        <translation>%1 Ebeneneinträge brauchen mindestens %2 Byte, die Ebeneninformationen enthalten %3</translation>
    </message>
    <message>
        <source>its extra data length %1 runs %2 bytes past the layer info</source>
        <translation>seine Zusatzdatenlänge %1 reicht %2 Byte über die Ebeneninformationen hinaus</translation>
    </message>
    <message>
        <source>its data of %1 bytes at offset %2 runs %3 bytes past the layer info</source>
        <translation>seine Daten von %1 Byte bei Offset %2 reichen %3 Byte über die Ebeneninformationen hinaus</translation>
    </message>
    <message>
        <source>the layer and mask section</source>
        <translation>der Ebenen- und Maskenabschnitt</translation>
    </message>
    <message>
        <source>the layer info length %1 runs %2 bytes past the section</source>
        <translation>die Länge %1 der Ebeneninformationen reicht %2 Byte über den Abschnitt hinaus</translation>
    </message>
    <message>
        <source>the global layer mask length %1 runs past the section</source>
        <translation>die Länge %1 der globalen Ebenenmaske reicht über den Abschnitt hinaus</translation>
    </message>
    <message>
        <source>its length %1 runs past the layer and mask section</source>
        <translation>seine Länge %1 reicht über den Ebenen- und Maskenabschnitt hinaus</translation>
    </message>
    <message>
        <source>the folder record %1 '%2' closes no group: no divider record opened one below it</source>
        <translation>der Ordnereintrag %1 „%2“ schließt keine Gruppe: Kein Trennereintrag darunter hat eine geöffnet</translation>
    </message>
    <message>
        <source>the path records</source>
        <translation>die Pfadeinträge</translation>
    </message>
    <message>
        <source>the path records hold %1 of their %2 bytes</source>
        <translation>die Pfadeinträge enthalten %1 ihrer %2 Byte</translation>
    </message>
    <message>
        <source>the file ends inside the path records</source>
        <translation>die Datei endet in den Pfadeinträgen</translation>
    </message>
    <message>
        <source>Outer Glow</source>
        <translation>Schein nach außen</translation>
    </message>
    <message>
        <source>Inner Glow</source>
        <translation>Schein nach innen</translation>
    </message>
    <message>
        <source>Satin</source>
        <translation>Glanz</translation>
    </message>
    <message>
        <source>Bevel</source>
        <translation>Abgeflachte Kante</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>Scarf</source>
        <translation>Schal</translation>
    </message>
    <message>
        <source>a frame of %1 x %2 pixels, a side longer than the limit of %3 pixels</source>
        <translation>ein Bild von %1 x %2 Pixeln, eine Seite länger als die Grenze von %3 Pixeln</translation>
    </message>
    <message>
        <source>a frame of %1 x %2 pixels, more than the limit of %3 pixels</source>
        <translation>ein Bild von %1 x %2 Pixeln, mehr als die Grenze von %3 Pixeln</translation>
    </message>
    <message>
        <source>its data is damaged</source>
        <translation>seine Daten sind beschädigt</translation>
    </message>
    <message>
        <source>The image has no size: its width or height is 0</source>
        <translation>Das Bild hat keine Größe: Breite oder Höhe ist 0</translation>
    </message>
    <message>
        <source>the outermost element is not displayed</source>
        <translation>das äußerste Element wird nicht angezeigt</translation>
    </message>
    <message>
        <source>its width, height and view box give the picture no scale</source>
        <translation>Breite, Höhe und Ansichtsrahmen geben dem Bild keinen Maßstab</translation>
    </message>
    <message>
        <source>the picture's address cannot be read</source>
        <translation>die Adresse des Bildes kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Elements are nested too deeply</source>
        <translation>Die Elemente sind zu tief verschachtelt</translation>
    </message>
    <message>
        <source>The file makes too many elements</source>
        <translation>Die Datei erzeugt zu viele Elemente</translation>
    </message>
    <message>
        <source>The file makes too many layers</source>
        <translation>Die Datei erzeugt zu viele Ebenen</translation>
    </message>
    <message>
        <source>The file's elements need more memory than the limit of %1 MiB for a file of %2 KiB</source>
        <translation>Die Elemente der Datei brauchen mehr Speicher als die Grenze von %1 MiB für eine Datei von %2 KiB</translation>
    </message>
    <message>
        <source>The file holds more elements than its size allows (%1 for a file of %2 KiB)</source>
        <translation>Die Datei enthält mehr Elemente, als ihre Größe erlaubt (%1 für eine Datei von %2 KiB)</translation>
    </message>
    <message>
        <source>[line %1]</source>
        <translation>[Zeile %1]</translation>
    </message>
    <message>
        <source>[line %1, &lt;%2&gt;]</source>
        <translation>[Zeile %1, &lt;%2&gt;]</translation>
    </message>
    <message>
        <source>The picture of %1 x %2 pixels needs more than the %3 MB of embedded data that SVG readers take; save the SVG as a file to write the picture beside it</source>
        <translation>Das Bild von %1 x %2 Pixeln braucht mehr als die %3 MB eingebetteter Daten, die SVG-Leser annehmen; speichern Sie das SVG als Datei, damit das Bild daneben geschrieben wird</translation>
    </message>
    <message>
        <source>Cannot create the picture file %1: %2</source>
        <translation>Die Bilddatei %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>No free name for a picture file beside %1 in %2</source>
        <translation>Kein freier Name für eine Bilddatei neben %1 in %2</translation>
    </message>
    <message>
        <source>Not kept by the SVG file: %1</source>
        <translation>Von der SVG-Datei nicht behalten: %1</translation>
    </message>
    <message>
        <source>Pictures too large to embed in the SVG file are written beside it as PNG files, which must stay in its folder: %1</source>
        <translation>Bilder, die zu groß zum Einbetten in die SVG-Datei sind, werden daneben als PNG-Dateien geschrieben, die in ihrem Ordner bleiben müssen: %1</translation>
    </message>
    <message>
        <source>the path data does not start with a move</source>
        <translation>die Pfaddaten beginnen nicht mit einer Bewegung</translation>
    </message>
    <message>
        <source>The text has more than %1 characters</source>
        <translation>Der Text hat mehr als %1 Zeichen</translation>
    </message>
    <message>
        <source>the file ends inside %1</source>
        <translation>die Datei endet in %1</translation>
    </message>
    <message>
        <source>a value is no text</source>
        <translation>ein Wert ist kein Text</translation>
    </message>
    <message>
        <source>a processing instruction</source>
        <translation>einer Verarbeitungsanweisung</translation>
    </message>
    <message>
        <source>the XML declaration</source>
        <translation>der XML-Deklaration</translation>
    </message>
    <message>
        <source>a CDATA section</source>
        <translation>einem CDATA-Abschnitt</translation>
    </message>
    <message>
        <source>a comment</source>
        <translation>einem Kommentar</translation>
    </message>
    <message>
        <source>the document type declaration</source>
        <translation>der Dokumenttyp-Deklaration</translation>
    </message>
    <message>
        <source>a start tag</source>
        <translation>einem Start-Tag</translation>
    </message>
    <message>
        <source>The gradient has more than %1 stops</source>
        <translation>Der Verlauf hat mehr als %1 Farbstopps</translation>
    </message>
    <message>
        <source>the element, before its end tag</source>
        <translation>dem Element, vor seinem End-Tag</translation>
    </message>
    <message>
        <source>a picture of %1 x %2 pixels is larger than %3 x %4 or %5 megapixels, the limit of a picture carried in other data</source>
        <translation>ein Bild von %1 x %2 Pixeln ist größer als %3 x %4 oder %5 Megapixel, die Grenze eines in anderen Daten getragenen Bildes</translation>
    </message>
    <message>
        <source>[Pixel data] palette index %1 beyond the %2 palette entries</source>
        <translation>[Pixeldaten] Palettenindex %1 jenseits der %2 Paletteneinträge</translation>
    </message>
    <message>
        <source>the file ends inside its 14 bytes</source>
        <translation>die Datei endet in ihren 14 Byte</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>the file ends inside the header size field</source>
        <translation>die Datei endet im Feld der Kopfgröße</translation>
    </message>
    <message>
        <source>the file ends before it</source>
        <translation>die Datei endet davor</translation>
    </message>
    <message>
        <source>unsupported header size %1</source>
        <translation>nicht unterstützte Kopfgröße %1</translation>
    </message>
    <message>
        <source>the file ends inside the header of %1 bytes</source>
        <translation>die Datei endet im Kopf von %1 Byte</translation>
    </message>
    <message>
        <source>invalid width %1</source>
        <translation>ungültige Breite %1</translation>
    </message>
    <message>
        <source>invalid height %1</source>
        <translation>ungültige Höhe %1</translation>
    </message>
    <message>
        <source>image of %1 x %2 pixels is too large</source>
        <translation>ein Bild von %1 x %2 Pixeln ist zu groß</translation>
    </message>
    <message>
        <source>the file ends inside the %1 masks</source>
        <translation>die Datei endet in den %1 Masken</translation>
    </message>
    <message>
        <source>the file ends before them</source>
        <translation>die Datei endet davor</translation>
    </message>
    <message>
        <source>%1 palette entries</source>
        <translation>%1 Paletteneinträge</translation>
    </message>
    <message>
        <source>it would start at %1, past the end of the file</source>
        <translation>sie würden bei %1 beginnen, hinter dem Dateiende</translation>
    </message>
    <message>
        <source>the file ends after %1 of its %2 entries</source>
        <translation>die Datei endet nach %1 ihrer %2 Einträge</translation>
    </message>
    <message>
        <source>unsupported compression %1</source>
        <translation>nicht unterstützte Kompression %1</translation>
    </message>
    <message>
        <source>bit fields need 16 or 32 bits per pixel, not %1</source>
        <translation>Bitfelder brauchen 16 oder 32 Bit je Pixel, nicht %1</translation>
    </message>
    <message>
        <source>RLE8 needs 8 bits per pixel, not %1</source>
        <translation>RLE8 braucht 8 Bit je Pixel, nicht %1</translation>
    </message>
    <message>
        <source>RLE4 needs 4 bits per pixel, not %1</source>
        <translation>RLE4 braucht 4 Bit je Pixel, nicht %1</translation>
    </message>
    <message>
        <source>a compressed bitmap cannot be stored top-down</source>
        <translation>eine komprimierte Bitmap kann nicht von oben nach unten gespeichert werden</translation>
    </message>
    <message>
        <source>missing palette</source>
        <translation>Palette fehlt</translation>
    </message>
    <message>
        <source>rows of %1 pixels are too long</source>
        <translation>Zeilen von %1 Pixeln sind zu lang</translation>
    </message>
    <message>
        <source>pixel data offset %1 beyond the end of the file</source>
        <translation>Offset der Pixeldaten %1 hinter dem Dateiende</translation>
    </message>
    <message>
        <source>the file ends inside stored row %1 of %2</source>
        <translation>die Datei endet in der gespeicherten Zeile %1 von %2</translation>
    </message>
    <message>
        <source>stored row %1 of %2 is cut short: %3 of its %4 bytes</source>
        <translation>die gespeicherte Zeile %1 von %2 ist abgeschnitten: %3 ihrer %4 Byte</translation>
    </message>
    <message>
        <source>[HDR resolution] the resolution line is not recognised</source>
        <translation>[HDR-Auflösung] die Auflösungszeile wird nicht erkannt</translation>
    </message>
    <message>
        <source>Unsupported image size!</source>
        <translation>Nicht unterstützte Bildgröße!</translation>
    </message>
    <message>
        <source>scan line %1 of %2</source>
        <translation>Abtastzeile %1 von %2</translation>
    </message>
    <message>
        <source>the file ends inside %1; the data is neither flat nor in the 2, 2 run-length layout</source>
        <translation>die Datei endet in %1; die Daten sind weder flach noch im Lauflängenformat 2, 2</translation>
    </message>
    <message>
        <source>FileFormat</source>
        <translation>FileFormat</translation>
    </message>
    <message>
        <source>%1: a packet of length 0 in the %2 component at pixel %3</source>
        <translation>%1: ein Paket der Länge 0 in der Komponente %2 bei Pixel %3</translation>
    </message>
    <message>
        <source>%1: a run of %2 at pixel %3 of the %4 component passes the line's %5 pixels</source>
        <translation>%1: ein Lauf von %2 bei Pixel %3 der Komponente %4 überschreitet die %5 Pixel der Zeile</translation>
    </message>
    <message>
        <source>%1: %2 literal bytes at pixel %3 of the %4 component pass the line's %5 pixels</source>
        <translation>%1: %2 literale Byte bei Pixel %3 der Komponente %4 überschreiten die %5 Pixel der Zeile</translation>
    </message>
    <message>
        <source>the file ends inside %1 (%2 component)</source>
        <translation>die Datei endet in %1 (Komponente %2)</translation>
    </message>
    <message>
        <source>a header line is longer than %1 bytes</source>
        <translation>eine Kopfzeile ist länger als %1 Byte</translation>
    </message>
    <message>
        <source>the header is longer than %1 bytes</source>
        <translation>der Kopf ist länger als %1 Byte</translation>
    </message>
    <message>
        <source>the file ends inside the magic line</source>
        <translation>die Datei endet in der Kennungszeile</translation>
    </message>
    <message>
        <source>the file ends before the blank line that ends the header</source>
        <translation>die Datei endet vor der Leerzeile, die den Kopf beendet</translation>
    </message>
    <message>
        <source>the file ends inside the resolution line</source>
        <translation>die Datei endet in der Auflösungszeile</translation>
    </message>
    <message>
        <source>empty picture of %1 x %2 pixels</source>
        <translation>leeres Bild von %1 x %2 Pixeln</translation>
    </message>
    <message>
        <source>picture of %1 x %2 pixels is too large</source>
        <translation>ein Bild von %1 x %2 Pixeln ist zu groß</translation>
    </message>
    <message>
        <source>the file holds %1 bytes of pixel data, %2 x %3 pixels need at least %4</source>
        <translation>die Datei enthält %1 Byte Pixeldaten, %2 x %3 Pixel brauchen mindestens %4</translation>
    </message>
    <message>
        <source>[Frame header] image of %1 x %2 pixels needs more memory than %3 bytes of data can describe</source>
        <translation>[Bildkopf] ein Bild von %1 x %2 Pixeln braucht mehr Speicher, als %3 Byte Daten beschreiben können</translation>
    </message>
    <message>
        <source>Can not create JpegFileStruct!</source>
        <translation>JpegFileStruct kann nicht angelegt werden!</translation>
    </message>
    <message>
        <source>Out of memory!</source>
        <translation>Nicht genug Speicher!</translation>
    </message>
    <message>
        <source>[Frame header] image of %1 x %2 pixels exceeds the reader's limit</source>
        <translation>[Bildkopf] ein Bild von %1 x %2 Pixeln überschreitet die Grenze des Lesers</translation>
    </message>
    <message>
        <source>The colour profile is too large for a JPEG file!</source>
        <translation>Das Farbprofil ist zu groß für eine JPEG-Datei!</translation>
    </message>
    <message>
        <source>the file holds no document block</source>
        <translation>die Datei enthält keinen Dokumentblock</translation>
    </message>
    <message>
        <source>The layer &quot;%1&quot; cannot be stored in this format yet.</source>
        <translation>Die Ebene „%1“ kann in diesem Format noch nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>the file holds no composite image</source>
        <translation>die Datei enthält kein Gesamtbild</translation>
    </message>
    <message>
        <source>Read beyond of file!</source>
        <translation>Lesen über das Dateiende hinaus!</translation>
    </message>
    <message>
        <source>Invalid block size!</source>
        <translation>Ungültige Blockgröße!</translation>
    </message>
    <message>
        <source>CRC error!</source>
        <translation>CRC-Fehler!</translation>
    </message>
    <message>
        <source>The PDF file would be larger than 2 GiB</source>
        <translation>Die PDF-Datei wäre größer als 2 GiB</translation>
    </message>
    <message>
        <source>PDF dictionaries nested too deeply</source>
        <translation>PDF-Wörterbücher zu tief verschachtelt</translation>
    </message>
    <message>
        <source>Chunk at %1</source>
        <translation>Chunk bei %1</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Signatur</translation>
    </message>
    <message>
        <source>the file ends inside its 8 bytes</source>
        <translation>die Datei endet in ihren 8 Byte</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's length and type</source>
        <translation>die Datei endet in Länge und Typ des Chunks</translation>
    </message>
    <message>
        <source>the %1 chunk of %2 bytes runs past the end of the file before any IHDR chunk</source>
        <translation>der %1-Chunk von %2 Byte reicht vor jedem IHDR-Chunk über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>the chunk at %1 lies past the end of the file</source>
        <translation>der Chunk bei %1 liegt hinter dem Dateiende</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's %1 bytes of data</source>
        <translation>die Datei endet in den %1 Datenbyte des Chunks</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's CRC</source>
        <translation>die Datei endet in der CRC des Chunks</translation>
    </message>
    <message>
        <source>the file has no IHDR chunk</source>
        <translation>die Datei hat keinen IHDR-Chunk</translation>
    </message>
    <message>
        <source>the chunk holds %1 bytes, not 13</source>
        <translation>der Chunk enthält %1 Byte, nicht 13</translation>
    </message>
    <message>
        <source>the stored CRC does not match the chunk</source>
        <translation>die gespeicherte CRC passt nicht zum Chunk</translation>
    </message>
    <message>
        <source>the file ends inside the %1 palette entries</source>
        <translation>die Datei endet in den %1 Paletteneinträgen</translation>
    </message>
    <message>
        <source>IDAT %1 of %2</source>
        <translation>IDAT %1 von %2</translation>
    </message>
    <message>
        <source>the profile name has no end or no compression method follows it</source>
        <translation>der Profilname hat kein Ende, oder ihm folgt keine Kompressionsmethode</translation>
    </message>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>more than %1 directories</source>
        <translation>mehr als %1 Verzeichnisse</translation>
    </message>
    <message>
        <source>directories nested deeper than %1 levels</source>
        <translation>Verzeichnisse tiefer als %1 Ebenen verschachtelt</translation>
    </message>
    <message>
        <source>the directory at %1 lies outside the file of %2 bytes</source>
        <translation>das Verzeichnis bei %1 liegt außerhalb der Datei von %2 Byte</translation>
    </message>
    <message>
        <source>the directory at %1 is reached twice</source>
        <translation>das Verzeichnis bei %1 wird zweimal erreicht</translation>
    </message>
    <message>
        <source>%1 entries, more than %2</source>
        <translation>%1 Einträge, mehr als %2</translation>
    </message>
    <message>
        <source>%1 entries run past the end of the file</source>
        <translation>%1 Einträge reichen über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>entry %1 (tag %2) holds %3 bytes at %4, past the end of the file</source>
        <translation>Eintrag %1 (Tag %2) enthält %3 Byte bei %4, hinter dem Dateiende</translation>
    </message>
    <message>
        <source>the colour filter repeat pattern is not two short values</source>
        <translation>das Wiederholungsmuster des Farbfilters sind nicht zwei Short-Werte</translation>
    </message>
    <message>
        <source>a colour filter pattern of %1 values without its repeat pattern</source>
        <translation>ein Farbfiltermuster von %1 Werten ohne sein Wiederholungsmuster</translation>
    </message>
    <message>
        <source>the colour filter pattern holds %1 values for a %2 x %3 repeat pattern</source>
        <translation>das Farbfiltermuster enthält %1 Werte für ein Wiederholungsmuster von %2 x %3</translation>
    </message>
    <message>
        <source>a %1 x %2 colour filter repeat pattern</source>
        <translation>ein Farbfilter-Wiederholungsmuster von %1 x %2</translation>
    </message>
    <message>
        <source>Missing 'svg' section!</source>
        <translation>Abschnitt „svg“ fehlt!</translation>
    </message>
    <message>
        <source>an element</source>
        <translation>einem Element</translation>
    </message>
    <message>
        <source>[Colour map] pixel value %1 outside the colour map (entries %2 to %3)</source>
        <translation>[Farbtabelle] Pixelwert %1 außerhalb der Farbtabelle (Einträge %2 bis %3)</translation>
    </message>
    <message>
        <source>file shorter than a header</source>
        <translation>Datei kürzer als ein Kopf</translation>
    </message>
    <message>
        <source>colour-map type %1</source>
        <translation>Farbtabellentyp %1</translation>
    </message>
    <message>
        <source>image type %1</source>
        <translation>Bildtyp %1</translation>
    </message>
    <message>
        <source>colour-map entries of %1 bits</source>
        <translation>Farbtabelleneinträge von %1 Bit</translation>
    </message>
    <message>
        <source>colour-mapped image without a colour map</source>
        <translation>indiziertes Bild ohne Farbtabelle</translation>
    </message>
    <message>
        <source>colour-map indices of %1 bits</source>
        <translation>Farbtabellenindizes von %1 Bit</translation>
    </message>
    <message>
        <source>true-colour pixels of %1 bits</source>
        <translation>Echtfarbpixel von %1 Bit</translation>
    </message>
    <message>
        <source>grey pixels of %1 bits</source>
        <translation>Graupixel von %1 Bit</translation>
    </message>
    <message>
        <source>empty image of %1 x %2 pixels</source>
        <translation>leeres Bild von %1 x %2 Pixeln</translation>
    </message>
    <message>
        <source>image ID and colour map reach past the end of the file</source>
        <translation>Bildkennung und Farbtabelle reichen über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>the file ends after %1 of its %2 bytes</source>
        <translation>die Datei endet nach %1 ihrer %2 Byte</translation>
    </message>
    <message>
        <source>the file ends inside the image ID of %1 bytes</source>
        <translation>die Datei endet in der Bildkennung von %1 Byte</translation>
    </message>
    <message>
        <source>the file ends inside the colour map of %1 bytes</source>
        <translation>die Datei endet in der Farbtabelle von %1 Byte</translation>
    </message>
    <message>
        <source>the file ends inside the run-length packets of stored row %1 of %2</source>
        <translation>die Datei endet in den Lauflängenpaketen der gespeicherten Zeile %1 von %2</translation>
    </message>
    <message>
        <source>Can not create TiffFileStruct!</source>
        <translation>TiffFileStruct kann nicht angelegt werden!</translation>
    </message>
    <message>
        <source>BigTIFF files are not supported!</source>
        <translation>BigTIFF-Dateien werden nicht unterstützt!</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Kopf</translation>
    </message>
    <message>
        <source>the file ends inside the header</source>
        <translation>die Datei endet im Kopf</translation>
    </message>
    <message>
        <source>the first directory's offset %1 points into the header</source>
        <translation>der Offset %1 des ersten Verzeichnisses zeigt in den Kopf</translation>
    </message>
    <message>
        <source>the first directory's offset %1 lies past the end of the file (%2 bytes)</source>
        <translation>der Offset %1 des ersten Verzeichnisses liegt hinter dem Dateiende (%2 Byte)</translation>
    </message>
    <message>
        <source>the directory at %1 has no entries</source>
        <translation>das Verzeichnis bei %1 hat keine Einträge</translation>
    </message>
    <message>
        <source>the directory at %1 with %2 entries runs past the end of the file</source>
        <translation>das Verzeichnis bei %1 mit %2 Einträgen reicht über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>the directory at %1 cannot be read</source>
        <translation>das Verzeichnis bei %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the directory is empty</source>
        <translation>das Verzeichnis ist leer</translation>
    </message>
    <message>
        <source>Image width is zero!</source>
        <translation>Die Bildbreite ist null!</translation>
    </message>
    <message>
        <source>Image height is zero!</source>
        <translation>Die Bildhöhe ist null!</translation>
    </message>
    <message>
        <source>Invalid bit depth!</source>
        <translation>Ungültige Bittiefe!</translation>
    </message>
    <message>
        <source>the directory has no StripOffsets or TileOffsets</source>
        <translation>das Verzeichnis hat weder StripOffsets noch TileOffsets</translation>
    </message>
    <message>
        <source>unusable YCbCrSubSampling</source>
        <translation>unbrauchbares YCbCrSubSampling</translation>
    </message>
    <message>
        <source>YCbCr samples of %1 bits</source>
        <translation>YCbCr-Abtastwerte von %1 Bit</translation>
    </message>
    <message>
        <source>unsupported PhotometricInterpretation %1</source>
        <translation>nicht unterstützte PhotometricInterpretation %1</translation>
    </message>
    <message>
        <source>2 samples a pixel and no PhotometricInterpretation or ExtraSamples</source>
        <translation>2 Abtastwerte je Pixel und weder PhotometricInterpretation noch ExtraSamples</translation>
    </message>
    <message>
        <source>%1 samples a pixel and no PhotometricInterpretation</source>
        <translation>%1 Abtastwerte je Pixel und keine PhotometricInterpretation</translation>
    </message>
    <message>
        <source>tile %1</source>
        <translation>Kachel %1</translation>
    </message>
    <message>
        <source>strip %1</source>
        <translation>Streifen %1</translation>
    </message>
    <message>
        <source>%1: its compressed data does not decode</source>
        <translation>%1: seine komprimierten Daten lassen sich nicht dekodieren</translation>
    </message>
    <message>
        <source>%1 ends inside its compressed data</source>
        <translation>%1 endet in seinen komprimierten Daten</translation>
    </message>
    <message>
        <source>%1 starts past the file</source>
        <translation>%1 beginnt hinter der Datei</translation>
    </message>
    <message>
        <source>%1 ends before its rows</source>
        <translation>%1 endet vor seinen Zeilen</translation>
    </message>
    <message>
        <source>image size %1 x %2 exceeds the reader limits</source>
        <translation>die Bildgröße %1 x %2 überschreitet die Grenzen des Lesers</translation>
    </message>
    <message>
        <source>palette images of %1-bit%2 samples are not supported</source>
        <translation>Palettenbilder mit Abtastwerten von %1 Bit%2 werden nicht unterstützt</translation>
    </message>
    <message>
        <source> floating-point</source>
        <translation> Gleitkomma</translation>
    </message>
    <message>
        <source>palette image without a colour map</source>
        <translation>Palettenbild ohne Farbtabelle</translation>
    </message>
    <message>
        <source>%1 colour map entries</source>
        <translation>%1 Farbtabelleneinträge</translation>
    </message>
    <message>
        <source>%1 samples per pixel are too few for the colour model</source>
        <translation>%1 Abtastwerte je Pixel sind zu wenige für das Farbmodell</translation>
    </message>
    <message>
        <source>%1 samples per pixel</source>
        <translation>%1 Abtastwerte je Pixel</translation>
    </message>
    <message>
        <source>invalid tile size %1 x %2</source>
        <translation>ungültige Kachelgröße %1 x %2</translation>
    </message>
    <message>
        <source>a stored row of %1 pixels is too long</source>
        <translation>eine gespeicherte Zeile von %1 Pixeln ist zu lang</translation>
    </message>
    <message>
        <source>tiles of %1 x %2 are too large</source>
        <translation>Kacheln von %1 x %2 sind zu groß</translation>
    </message>
    <message>
        <source>%1 offsets for %2 %3</source>
        <translation>%1 Offsets für %2 %3</translation>
    </message>
    <message>
        <source>tiles</source>
        <translation>Kacheln</translation>
    </message>
    <message>
        <source>strips</source>
        <translation>Streifen</translation>
    </message>
    <message>
        <source>%1 runs past the file</source>
        <translation>%1 reicht über die Datei hinaus</translation>
    </message>
    <message>
        <source>the file would exceed 4 GiB, the largest size TIFF offsets can address</source>
        <translation>die Datei würde 4 GiB überschreiten, die größte Größe, die TIFF-Offsets adressieren können</translation>
    </message>
    <message>
        <source>Image types</source>
        <translation>Bildtypen</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Select file to open</source>
        <translation>Zu öffnende Datei wählen</translation>
    </message>
    <message>
        <source>Select one or more files to open</source>
        <translation>Eine oder mehrere zu öffnende Dateien wählen</translation>
    </message>
    <message>
        <source>The layers of the source are kept; the result is added on top of them as a new layer.</source>
        <translation>Die Ebenen der Quelle bleiben erhalten; das Ergebnis wird als neue Ebene darüber gelegt.</translation>
    </message>
    <message>
        <source>The layers of the source are merged: the result is saved as one flat picture.</source>
        <translation>Die Ebenen der Quelle werden zusammengefügt: Das Ergebnis wird als ein flaches Bild gespeichert.</translation>
    </message>
    <message>
        <source>Transparency</source>
        <comment>Attention</comment>
        <translation>Transparenz</translation>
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
        <translation>Ebenen</translation>
    </message>
    <message>
        <source>Not Raster Layers</source>
        <comment>Attention</comment>
        <translation>Nicht-Rasterebenen</translation>
    </message>
    <message>
        <source>Smart Objects</source>
        <comment>Attention</comment>
        <translation>Smartobjekte</translation>
    </message>
    <message>
        <source>Paths</source>
        <comment>Attention</comment>
        <translation>Pfade</translation>
    </message>
    <message>
        <source>Selections</source>
        <comment>Attention</comment>
        <translation>Auswahlen</translation>
    </message>
    <message>
        <source>Color Space</source>
        <comment>Attention</comment>
        <translation>Farbraum</translation>
    </message>
    <message>
        <source>Bit Depth</source>
        <comment>Attention</comment>
        <translation>Bittiefe</translation>
    </message>
    <message>
        <source>Zorpa Info</source>
        <comment>Attention</comment>
        <translation>Zorpa-Info</translation>
    </message>
    <message>
        <source>Writing to a file with the extension '%1' will lose the: %2,
Change the format to '%3'</source>
        <comment>Attention</comment>
        <translation>Beim Schreiben in eine Datei mit der Endung „%1“ gehen verloren: %2,
Ändern Sie das Format in „%3“</translation>
    </message>
    <message>
        <source>Lost data</source>
        <comment>Attention</comment>
        <translation>Verlorene Daten</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>[RIFF] the chunks are damaged or cut short</source>
        <translation>[RIFF] die Chunks sind beschädigt oder abgeschnitten</translation>
    </message>
    <message>
        <source>[ANMF] the file holds no frame to show</source>
        <translation>[ANMF] die Datei enthält kein anzuzeigendes Einzelbild</translation>
    </message>
    <message>
        <source>[image data] the data ends inside the picture</source>
        <translation>[Bilddaten] die Daten enden im Bild</translation>
    </message>
    <message>
        <source>[image data] the bitstream does not decode</source>
        <translation>[Bilddaten] der Bitstrom lässt sich nicht dekodieren</translation>
    </message>
    <message>
        <source>[image data] the bitstream uses a feature libwebp does not decode</source>
        <translation>[Bilddaten] der Bitstrom nutzt eine Funktion, die libwebp nicht dekodiert</translation>
    </message>
    <message>
        <source>[image data] the bitstream does not decode (status %1)</source>
        <translation>[Bilddaten] der Bitstrom lässt sich nicht dekodieren (Status %1)</translation>
    </message>
    <message>
        <source>[RIFF] the file cannot be read from its start</source>
        <translation>[RIFF] die Datei kann nicht von ihrem Anfang gelesen werden</translation>
    </message>
    <message>
        <source>[RIFF] %1 of the file's %2 bytes could be read</source>
        <translation>[RIFF] %1 der %2 Byte der Datei konnten gelesen werden</translation>
    </message>
    <message>
        <source>[RIFF] the chunks or the header of the first frame do not read</source>
        <translation>[RIFF] die Chunks oder der Kopf des ersten Einzelbildes lassen sich nicht lesen</translation>
    </message>
    <message>
        <source>The image cannot be converted to RGB.</source>
        <translation>Das Bild kann nicht in RGB umgewandelt werden.</translation>
    </message>
    <message>
        <source>The image is too large for WebP (at most 16383 pixels a side).</source>
        <translation>Das Bild ist zu groß für WebP (höchstens 16383 Pixel je Seite).</translation>
    </message>
    <message>
        <source>WebP encoding failed (error %1).</source>
        <translation>Die WebP-Kodierung ist fehlgeschlagen (Fehler %1).</translation>
    </message>
    <message>
        <source>The text takes too many measurements to lay out</source>
        <translation>Der Text braucht zu viele Messungen für das Layout</translation>
    </message>
    <message>
        <source>the image data does not inflate (%1)</source>
        <translation>die Bilddaten lassen sich nicht entpacken (%1)</translation>
    </message>
    <message>
        <source>the directory at %1 lies past the end of the file (%2 bytes)</source>
        <translation>das Verzeichnis bei %1 liegt hinter dem Dateiende (%2 Byte)</translation>
    </message>
    <message>
        <source>the directory at %1 with %2 entries runs past the end of the file (%3 bytes)</source>
        <translation>das Verzeichnis bei %1 mit %2 Einträgen reicht über das Dateiende hinaus (%3 Byte)</translation>
    </message>
    <message>
        <source>the %1 values of tag %2%3 at offset %4 run past the end of the file (%5 bytes)</source>
        <translation>die %1 Werte von Tag %2%3 bei Offset %4 reichen über das Dateiende hinaus (%5 Byte)</translation>
    </message>
    <message>
        <source>document path (not read back as a path)</source>
        <translation>Dokumentpfad (nicht als Pfad zurückgelesen)</translation>
    </message>
    <message>
        <source>its Deflate data does not inflate (%1)</source>
        <translation>seine Deflate-Daten lassen sich nicht entpacken (%1)</translation>
    </message>
    <message>
        <source>IDAT chunks are not consecutive!</source>
        <translation>Die IDAT-Chunks folgen nicht aufeinander!</translation>
    </message>
    <message>
        <source>Missing 'IDAT' chunk!</source>
        <translation>Der Chunk „IDAT“ fehlt!</translation>
    </message>
    <message>
        <source>Missing 'IEND' chunk!</source>
        <translation>Der Chunk „IEND“ fehlt!</translation>
    </message>
    <message>
        <source>Invalid color type!</source>
        <translation>Ungültiger Farbtyp!</translation>
    </message>
    <message>
        <source>Unknown compression method!</source>
        <translation>Unbekannte Kompressionsmethode!</translation>
    </message>
    <message>
        <source>Unknown filter method!</source>
        <translation>Unbekannte Filtermethode!</translation>
    </message>
    <message>
        <source>Unknown interlace method!</source>
        <translation>Unbekannte Interlace-Methode!</translation>
    </message>
    <message>
        <source>Invalid palette size!</source>
        <translation>Ungültige Palettengröße!</translation>
    </message>
    <message>
        <source>Unknown profile compression method!</source>
        <translation>Unbekannte Kompressionsmethode des Profils!</translation>
    </message>
    <message>
        <source>the %1 values of tag %2 at offset %3 run past the end of the file (%4 bytes), and tag %5 after them is not read</source>
        <translation>die %1 Werte von Tag %2 bei Offset %3 reichen über das Dateiende hinaus (%4 Byte), und Tag %5 danach wird nicht gelesen</translation>
    </message>
    <message>
        <source>the %1 values of tag %2 at offset %3 run past the end of the file (%4 bytes)</source>
        <translation>die %1 Werte von Tag %2 bei Offset %3 reichen über das Dateiende hinaus (%4 Byte)</translation>
    </message>
    <message>
        <source>The file's texts need more memory than the limit of %1 MiB for a file of %2 KiB</source>
        <translation>Die Texte der Datei brauchen mehr Speicher als die Grenze von %1 MiB für eine Datei von %2 KiB</translation>
    </message>
    <message>
        <source>the value of tag %1 at offset %2 runs past the end of the file (%3 bytes)</source>
        <translation>der Wert von Tag %1 bei Offset %2 reicht über das Dateiende hinaus (%3 Byte)</translation>
    </message>
    <message>
        <source>, and tag %1 after it is not read</source>
        <translation>, und Tag %1 danach wird nicht gelesen</translation>
    </message>
    <message>
        <source>the file ends before the sensor data does</source>
        <translation>die Datei endet vor dem Ende der Sensordaten</translation>
    </message>
    <message>
        <source>Work Path</source>
        <translation>Arbeitspfad</translation>
    </message>
    <message>
        <source>Layer and mask information</source>
        <translation>Ebenen- und Maskeninformationen</translation>
    </message>
    <message>
        <source>Color mode data</source>
        <translation>Farbmodusdaten</translation>
    </message>
    <message>
        <source>Image resources</source>
        <translation>Bildressourcen</translation>
    </message>
    <message>
        <source>Image resource</source>
        <translation>Bildressource</translation>
    </message>
    <message>
        <source>Image data</source>
        <translation>Bilddaten</translation>
    </message>
    <message>
        <source>Layer record</source>
        <translation>Ebeneneintrag</translation>
    </message>
    <message>
        <source>Layer tree</source>
        <translation>Ebenenbaum</translation>
    </message>
    <message>
        <source>Global block</source>
        <translation>Globaler Block</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Ebene</translation>
    </message>
    <message>
        <source>block</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>the offset of the next directory at %1 runs past the end of the file (%2 bytes)</source>
        <translation>der Versatz des nächsten Verzeichnisses bei %1 reicht über das Ende der Datei (%2 Byte) hinaus</translation>
    </message>
    <message>
        <source>The file makes more than %1 elements (copies that &quot;use&quot; makes included), the limit of one SVG file</source>
        <translation>Die Datei erzeugt mehr als %1 Elemente (die Kopien, die „use“ erzeugt, eingeschlossen), die Grenze einer SVG-Datei</translation>
    </message>
    <message>
        <source>The file makes more than %1 layers, the limit of one SVG file</source>
        <translation>Die Datei erzeugt mehr als %1 Ebenen, die Grenze einer SVG-Datei</translation>
    </message>
    <message>
        <source>oval radial gradients (drawn as circles)</source>
        <translation>ovale radiale Verläufe (als Kreise gezeichnet)</translation>
    </message>
    <message>
        <source>gradient strokes (drawn in one colour)</source>
        <translation>Linien mit Verlauf (in einer Farbe gezeichnet)</translation>
    </message>
    <message>
        <source>outlines of text (not drawn)</source>
        <translation>Konturen von Text (nicht gezeichnet)</translation>
    </message>
    <message>
        <source>focal radii of radial gradients (taken as 0)</source>
        <translation>Brennpunktradien radialer Verläufe (als 0 genommen)</translation>
    </message>
    <message>
        <source>blend modes (mix-blend-mode, drawn normal)</source>
        <translation>Füllmethoden (mix-blend-mode, normal gezeichnet)</translation>
    </message>
    <message>
        <source>text flowed into a shape (drawn on one line)</source>
        <translation>in eine Form umbrochener Text (in einer Zeile gezeichnet)</translation>
    </message>
    <message>
        <source>letter spacing of text</source>
        <translation>Zeichenabstand von Text</translation>
    </message>
    <message>
        <source>The file is larger than the program opens.</source>
        <translation>Die Datei ist größer, als das Programm öffnet.</translation>
    </message>
    <message>
        <source>Drawn otherwise than the source SVG file says, and written as drawn: %1</source>
        <translation>Anders gezeichnet, als die SVG-Quelldatei angibt, und so geschrieben, wie gezeichnet: %1</translation>
    </message>
    <message>
        <source>gradient fills of text (drawn in one colour)</source>
        <translation>Verlaufsfüllungen von Text (in einer Farbe gezeichnet)</translation>
    </message>
    <message>
        <source>stroke widths between whole pixels (rounded)</source>
        <translation>Linienbreiten zwischen ganzen Pixeln (gerundet)</translation>
    </message>
    <message>
        <source>outlines of text</source>
        <translation>Konturen von Text</translation>
    </message>
    <message>
        <source>Drawn as the source SVG file says, but only an SVG file keeps: %1</source>
        <translation>So gezeichnet, wie die SVG-Quelldatei es angibt, aber nur eine SVG-Datei behält: %1</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, before it</source>
        <translation>die Datei endet nach %1 Byte, davor</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the %2 segment before it</source>
        <translation>die Datei endet nach %1 Byte im davorliegenden Segment %2</translation>
    </message>
    <message>
        <source>the directory of its entries cannot be read</source>
        <translation>das Verzeichnis seiner Einträge ist nicht lesbar</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, before the directory of its entries</source>
        <translation>die Datei endet nach %1 Byte, vor dem Verzeichnis ihrer Einträge</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the entry “%2” and before the directory of its entries</source>
        <translation>die Datei endet nach %1 Byte im Eintrag „%2“ und vor dem Verzeichnis ihrer Einträge</translation>
    </message>
    <message>
        <source>Frame header</source>
        <translation>Frame-Header</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archiv</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the directory of its entries</source>
        <translation>die Datei endet nach %1 Byte im Verzeichnis ihrer Einträge</translation>
    </message>
    <message>
        <source>The folder %1 does not exist: %2 cannot be saved there</source>
        <translation>Der Ordner %1 existiert nicht: %2 kann dort nicht gespeichert werden</translation>
    </message>
    <message>
        <source>its compressed data goes on past its %1 bytes</source>
        <translation>seine komprimierten Daten gehen über seine %1 Bytes hinaus</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>copy</source>
        <translation>Kopie</translation>
    </message>
    <message>
        <source>This filter does not work on the smart object.</source>
        <translation>Dieser Effekt funktioniert nicht auf dem Smartobjekt.</translation>
    </message>
    <message>
        <source>Smart Filter</source>
        <translation>Smartfilter</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Ebene %1</translation>
    </message>
    <message>
        <source>Alpha %1</source>
        <translation>Alpha %1</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>Gruppe %1</translation>
    </message>
</context>
<context>
    <name>Gradient</name>
    <message>
        <source>New Gradient</source>
        <translation>Neuer Verlauf</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Do you want to delete %1?</source>
        <translation>Möchten Sie %1 löschen?</translation>
    </message>
    <message>
        <source>Import Gradients Library</source>
        <translation>Verlaufsbibliothek importieren</translation>
    </message>
    <message>
        <source>Importing %1 replaces your gradients. Do you want to continue?</source>
        <translation>Der Import von %1 ersetzt Ihre Verläufe. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Gradients Library Files</source>
        <translation>Verlaufsbibliotheken</translation>
    </message>
    <message>
        <source>Export Gradients Library</source>
        <translation>Verlaufsbibliothek exportieren</translation>
    </message>
    <message>
        <source>Reverse Gradient</source>
        <translation>Verlauf umkehren</translation>
    </message>
</context>
<context>
    <name>GradientLibrary</name>
    <message>
        <source>New Gradient</source>
        <translation>Neuer Verlauf</translation>
    </message>
    <message>
        <source>Delete Gradient</source>
        <translation>Verlauf löschen</translation>
    </message>
    <message>
        <source>Import Library</source>
        <translation>Bibliothek importieren</translation>
    </message>
    <message>
        <source>Export Library</source>
        <translation>Bibliothek exportieren</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
</context>
<context>
    <name>GradientEditor</name>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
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
        <translation>Nachher</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
</context>
<context>
    <name>Guidelines</name>
    <message>
        <source>Guidelines is locked</source>
        <translation>Hilfslinien sind fixiert</translation>
    </message>
</context>
<context>
    <name>ColorDialog</name>
    <message>
        <source>Select Color</source>
        <translation>Farbe wählen</translation>
    </message>
    <message>
        <source>ColorDialog</source>
        <translation>Farbdialog</translation>
    </message>
    <message>
        <source>Web Colors #</source>
        <translation>Webfarben #</translation>
    </message>
    <message>
        <source>Current color</source>
        <translation>Aktuelle Farbe</translation>
    </message>
    <message>
        <source>Previous color</source>
        <translation>Vorherige Farbe</translation>
    </message>
    <message>
        <source>Before the previous color</source>
        <translation>Vorvorherige Farbe</translation>
    </message>
    <message>
        <source>Add to Custom Colors</source>
        <translation>Zu eigenen Farben hinzufügen</translation>
    </message>
    <message>
        <source>Custom colors</source>
        <translation>Eigene Farben</translation>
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
        <translation>Warnung</translation>
    </message>
</context>
<context>
    <name>ZorpaImage</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Processing image</source>
        <translation>Bild wird bearbeitet</translation>
    </message>
    <message>
        <source>Error: unknown plugin mode</source>
        <translation>Fehler: unbekannter Plug-in-Modus</translation>
    </message>
    <message>
        <source>The parameters of this effect are too long to keep for the host application</source>
        <translation>Die Parameter dieses Effekts sind zu lang, um sie für das Host-Programm zu behalten</translation>
    </message>
    <message>
        <source>Error of parsing of parameter block</source>
        <translation>Fehler beim Auswerten des Parameterblocks</translation>
    </message>
    <message>
        <source>Error of opening of archive</source>
        <translation>Fehler beim Öffnen des Archivs</translation>
    </message>
    <message>
        <source>Error loading image data from host application</source>
        <translation>Fehler beim Laden der Bilddaten aus dem Host-Programm</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Fehler beim Zurückspeichern der Bilddaten in das Host-Programm</translation>
    </message>
    <message>
        <source>The parameters from the host application cannot be used</source>
        <translation>Die Parameter aus dem Host-Programm können nicht verwendet werden</translation>
    </message>
</context>
<context>
    <name>NewsButton</name>
    <message>
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>Notifications_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Benachrichtigungen&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Neuigkeiten zum Programm: neue Rahmen, Updates und Angebote.</translation>
    </message>
</context>
<context>
    <name>NewsWidgetsContainer</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>There is no news yet.</source>
        <translation>Noch keine Neuigkeiten.</translation>
    </message>
    <message>
        <source>There is no news: no news feed is set up.</source>
        <translation>Keine Neuigkeiten: Es ist kein Nachrichten-Feed eingerichtet.</translation>
    </message>
</context>
<context>
    <name>PrintFilter</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>No printer found</source>
        <translation>Kein Drucker gefunden</translation>
    </message>
    <message>
        <source>PDF file</source>
        <translation>PDF-Datei</translation>
    </message>
    <message>
        <source>The PDF file could not be written: %1</source>
        <translation>Die PDF-Datei konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Print to a PDF file</source>
        <translation>In eine PDF-Datei drucken</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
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
        <translation>Zoll</translation>
    </message>
    <message>
        <source>Document Profile</source>
        <translation>Dokumentprofil</translation>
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
        <translation>Zoll</translation>
    </message>
</context>
<context>
    <name>PostSignUI</name>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Click to choose your own picture</source>
        <translation>Klicken, um ein eigenes Bild zu wählen</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>pixels</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>Zoll</translation>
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
        <translation>Punkt</translation>
    </message>
    <message>
        <source>picas</source>
        <translation>Pica</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Maß</translation>
    </message>
    <message>
        <source>px</source>
        <comment>Short</comment>
        <translation>px</translation>
    </message>
    <message>
        <source>in</source>
        <comment>Short</comment>
        <translation>Zoll</translation>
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
        <translation>Pt</translation>
    </message>
    <message>
        <source>pc</source>
        <comment>Short</comment>
        <translation>Pica</translation>
    </message>
</context>
<context>
    <name>Profiles</name>
    <message>
        <source>Grayscale</source>
        <translation>Graustufen</translation>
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
        <translation>Arbeitsfarbraum %1 - %2</translation>
    </message>
    <message>
        <source>Display%1 - %2</source>
        <translation>Bildschirm%1 - %2</translation>
    </message>
    <message>
        <source>Import profile</source>
        <translation>Profil importieren</translation>
    </message>
    <message>
        <source>Incompatible profile color space</source>
        <translation>Farbraum des Profils passt nicht</translation>
    </message>
</context>
<context>
    <name>SaveOptionsBMPClass</name>
    <message>
        <source>Save as BMP:</source>
        <translation>Als BMP speichern:</translation>
    </message>
    <message>
        <source>Flip row order</source>
        <translation>Zeilenreihenfolge umkehren</translation>
    </message>
    <message>
        <source>Compress (RLE)</source>
        <translation>Komprimieren (RLE)</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparenz</translation>
    </message>
</context>
<context>
    <name>SaveOptionsTGAClass</name>
    <message>
        <source>Save as TGA:</source>
        <translation>Als TGA speichern:</translation>
    </message>
    <message>
        <source>Compress (RLE)</source>
        <translation>Komprimieren (RLE)</translation>
    </message>
    <message>
        <source>Flip row order</source>
        <translation>Zeilenreihenfolge umkehren</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparenz</translation>
    </message>
    <message>
        <source>Packed</source>
        <translation>Gepackt</translation>
    </message>
</context>
<context>
    <name>WorkSpaceWindow</name>
    <message>
        <source>Blending Options...</source>
        <translation>Fülloptionen...</translation>
    </message>
    <message>
        <source>Blending Options</source>
        <translation>Fülloptionen</translation>
    </message>
</context>
<context>
    <name>Adjustments</name>
    <message>
        <source>Levels</source>
        <translation>Tonwertkorrektur</translation>
    </message>
    <message>
        <source>Curves</source>
        <translation>Gradationskurven</translation>
    </message>
    <message>
        <source>Brightness/Contrast</source>
        <translation>Helligkeit/Kontrast</translation>
    </message>
    <message>
        <source>Vibrance/Saturation</source>
        <translation>Dynamik/Sättigung</translation>
    </message>
    <message>
        <source>HueSaturation</source>
        <translation>Farbton/Sättigung</translation>
    </message>
    <message>
        <source>ColorBalance</source>
        <translation>Farbbalance</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Umkehren</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Schwellenwert</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Tontrennung</translation>
    </message>
    <message>
        <source>Black &amp;&amp; White</source>
        <translation>Schwarz &amp;&amp; Weiß</translation>
    </message>
    <message>
        <source>PhotoFilter</source>
        <translation>Fotofilter</translation>
    </message>
    <message>
        <source>GradientMapSolid</source>
        <translation>Verlaufsumsetzung</translation>
    </message>
    <message>
        <source>GradientMapNoise</source>
        <translation>Verlaufsumsetzung (Rauschen)</translation>
    </message>
    <message>
        <source>SelectiveColor</source>
        <translation>Selektive Farbkorrektur</translation>
    </message>
    <message>
        <source>3D LUT</source>
        <translation>3D-LUT</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Belichtung</translation>
    </message>
</context>
<context>
    <name>Adj_HueSaturation</name>
    <message>
        <source>Master</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Reds</source>
        <translation>Rottöne</translation>
    </message>
    <message>
        <source>Yellows</source>
        <translation>Gelbtöne</translation>
    </message>
    <message>
        <source>Greens</source>
        <translation>Grüntöne</translation>
    </message>
    <message>
        <source>Cyans</source>
        <translation>Cyantöne</translation>
    </message>
    <message>
        <source>Blues</source>
        <translation>Blautöne</translation>
    </message>
    <message>
        <source>Magentas</source>
        <translation>Magentatöne</translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation>Einfärben</translation>
    </message>
    <message>
        <source>HueColorize</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>SaturationColorize</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>LighnessColorize</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Lighness</source>
        <translation>Helligkeit</translation>
    </message>
</context>
<context>
    <name>SelectiveColorUIClass</name>
    <message>
        <source>Reds</source>
        <translation>Rottöne</translation>
    </message>
    <message>
        <source>Yellows</source>
        <translation>Gelbtöne</translation>
    </message>
    <message>
        <source>Greens</source>
        <translation>Grüntöne</translation>
    </message>
    <message>
        <source>Cyans</source>
        <translation>Cyantöne</translation>
    </message>
    <message>
        <source>Blues</source>
        <translation>Blautöne</translation>
    </message>
    <message>
        <source>Magentas</source>
        <translation>Magentatöne</translation>
    </message>
    <message>
        <source>Whites</source>
        <translation>Weißtöne</translation>
    </message>
    <message>
        <source>Neutrals</source>
        <translation>Neutrale Töne</translation>
    </message>
    <message>
        <source>Blacks</source>
        <translation>Schwarztöne</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Relative</source>
        <translation>Relativ</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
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
        <translation>Gelb</translation>
    </message>
</context>
<context>
    <name>PhotoFilter</name>
    <message>
        <source>Warming Filter (85)</source>
        <translation>Warmfilter (85)</translation>
    </message>
    <message>
        <source>Warming Filter (LBA)</source>
        <translation>Warmfilter (LBA)</translation>
    </message>
    <message>
        <source>Warming Filter(81)</source>
        <translation>Warmfilter (81)</translation>
    </message>
    <message>
        <source>Cooling Filter (80)</source>
        <translation>Kaltfilter (80)</translation>
    </message>
    <message>
        <source>Cooling Filter (LBB)</source>
        <translation>Kaltfilter (LBB)</translation>
    </message>
    <message>
        <source>Cooling Filter (82)</source>
        <translation>Kaltfilter (82)</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Violett</translation>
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
        <translation>Tiefrot (85)</translation>
    </message>
    <message>
        <source>Deep Blue (85)</source>
        <translation>Tiefblau (85)</translation>
    </message>
    <message>
        <source>Deep Emerald (85)</source>
        <translation>Tiefes Smaragdgrün (85)</translation>
    </message>
    <message>
        <source>Deep Yellow (85)</source>
        <translation>Tiefgelb (85)</translation>
    </message>
    <message>
        <source>Underwater</source>
        <translation>Unterwasser</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>outlineForeground_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Filterfarbe&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Klicken Sie auf das Farbfeld, um die Farbe des Filters zu wählen.</translation>
    </message>
    <message>
        <source>Lightness Coefficient</source>
        <translation>Dichte</translation>
    </message>
    <message>
        <source>Preserve Luminocity</source>
        <translation>Luminanz erhalten</translation>
    </message>
</context>
<context>
    <name>CombinerUI</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Füllmethode</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Flächendeckkraft</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanäle</translation>
    </message>
    <message>
        <source>Blend If</source>
        <translation>Farbbereich</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>Diese Ebene</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>Darunter liegende Ebene</translation>
    </message>
</context>
<context>
    <name>EmbossEffect</name>
    <message>
        <source>Bevel</source>
        <translation>Abgeflachte Kante</translation>
    </message>
    <message>
        <source>BaseEmboss</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>Scarf</source>
        <translation>Schräge</translation>
    </message>
</context>
<context>
    <name>Exposure</name>
    <message>
        <source>Exposure</source>
        <translation>Belichtung</translation>
    </message>
</context>
<context>
    <name>Brushes</name>
    <message>
        <source>Defaults</source>
        <translation>Standardwerte</translation>
    </message>
    <message>
        <source>Point Sample</source>
        <translation>1 Pixel</translation>
    </message>
    <message>
        <source>3 x 3 Average</source>
        <translation>3 x 3 Durchschnitt</translation>
    </message>
    <message>
        <source>5 x 5 Average</source>
        <translation>5 x 5 Durchschnitt</translation>
    </message>
    <message>
        <source>11 x 11 Average</source>
        <translation>11 x 11 Durchschnitt</translation>
    </message>
    <message>
        <source>31 x 31 Average</source>
        <translation>31 x 31 Durchschnitt</translation>
    </message>
    <message>
        <source>51 x 51 Average</source>
        <translation>51 x 51 Durchschnitt</translation>
    </message>
    <message>
        <source>Show Sampling Ring</source>
        <translation>Aufnahmering anzeigen</translation>
    </message>
</context>
<context>
    <name>SampleTab</name>
    <message>
        <source>Fit To View</source>
        <translation>In Ansicht einpassen</translation>
    </message>
    <message>
        <source>Fill View</source>
        <translation>Ansicht füllen</translation>
    </message>
</context>
<context>
    <name>ChannelType</name>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
</context>
<context>
    <name>Adj_LUTedit_UIClass</name>
    <message>
        <source>1D LUT</source>
        <translation>1D-LUT</translation>
    </message>
    <message>
        <source>3D LUT</source>
        <translation>3D-LUT</translation>
    </message>
    <message>
        <source>All channels</source>
        <translation>Alle Kanäle</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Clear state by setting linear data</source>
        <translation>Auf lineare Daten zurücksetzen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Color Model</source>
        <translation>Farbmodell</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Created by</source>
        <translation>Erstellt von</translation>
    </message>
    <message>
        <source>Creating</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Cube dimension</source>
        <translation>Würfelgröße</translation>
    </message>
    <message>
        <source>Curve table size</source>
        <translation>Größe der Kurventabelle</translation>
    </message>
    <message>
        <source>Deselect all grid nodes</source>
        <translation>Alle Gitterpunkte abwählen</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Abwählen</translation>
    </message>
    <message>
        <source>Error during saving of file</source>
        <translation>Fehler beim Speichern der Datei</translation>
    </message>
    <message>
        <source>Error: cube size is not the square of hald-level</source>
        <translation>Fehler: Die Würfelgröße ist nicht das Quadrat der Hald-Stufe</translation>
    </message>
    <message>
        <source>Exit with saving to preset</source>
        <translation>Beenden und als Vorgabe speichern</translation>
    </message>
    <message>
        <source>Exit without saving</source>
        <translation>Beenden ohne Speichern</translation>
    </message>
    <message>
        <source>Export LUT to specified file</source>
        <translation>LUT in eine Datei exportieren</translation>
    </message>
    <message>
        <source>Export LUT</source>
        <translation>LUT exportieren</translation>
    </message>
    <message>
        <source>File name not specified</source>
        <translation>Kein Dateiname angegeben</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Interpolation method</source>
        <translation>Interpolationsverfahren</translation>
    </message>
    <message>
        <source>Invalid preset name</source>
        <translation>Ungültiger Name der Vorgabe</translation>
    </message>
    <message>
        <source>LUT Editor</source>
        <translation>LUT-Editor</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Luminance correction of current node</source>
        <translation>Helligkeitskorrektur des aktuellen Punkts</translation>
    </message>
    <message>
        <source>Make Hald Image and write to file</source>
        <translation>Hald-Bild erzeugen und in Datei schreiben</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Verfahren</translation>
    </message>
    <message>
        <source>No data to save</source>
        <translation>Keine Daten zum Speichern</translation>
    </message>
    <message>
        <source>Node Grid Size</source>
        <translation>Größe des Punktgitters</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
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
        <translation>Vorgabe überschreiben?</translation>
    </message>
    <message>
        <source>Preset name not specified</source>
        <translation>Kein Name der Vorgabe angegeben</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Restore of initial state</source>
        <translation>Ausgangszustand wiederherstellen</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Save to Hald image</source>
        <translation>Als Hald-Bild speichern</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Select all grid nodes</source>
        <translation>Alle Gitterpunkte auswählen</translation>
    </message>
    <message>
        <source>Sizes</source>
        <translation>Größen</translation>
    </message>
    <message>
        <source>Tetrahedral</source>
        <translation>Tetraedrisch</translation>
    </message>
    <message>
        <source>Text data</source>
        <translation>Textdaten</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation>Trilinear</translation>
    </message>
    <message>
        <source>Write to file</source>
        <translation>In Datei schreiben</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Very Low</source>
        <translation>Sehr niedrig</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Very High</source>
        <translation>Sehr hoch</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
</context>
<context>
    <name>PostSignUIClass</name>
    <message>
        <source>Use Sign</source>
        <translation>Hinzufügen:</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Kontur</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Bold Style</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic Style</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>Font</comment>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Stretch, %</source>
        <translation>Laufweite, %</translation>
    </message>
    <message>
        <source>Image Scale</source>
        <comment>Font</comment>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>Turn 90</source>
        <translation>Um 90° drehen</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>signImageBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Bild&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Klicken Sie auf das Muster, um ein eigenes Bild zu laden (am besten ein PNG mit Transparenz).</translation>
    </message>
    <message>
        <source>page_Text Use Text</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Text oder Wasserzeichen hinzufügen&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Aktivieren Sie das Kontrollkästchen, um dem Bild einen Text oder ein Wasserzeichen hinzuzufügen.</translation>
    </message>
    <message>
        <source>signColorBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Text&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Aktivieren Sie das Kontrollkästchen &lt;b&gt;Text&lt;/b&gt; und geben Sie den Text in das Feld ein.</translation>
    </message>
    <message>
        <source>signTextBody_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Text&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Geben Sie den Text in das Feld ein (höchstens 250 Zeichen) und drücken Sie die &lt;b&gt;Eingabetaste&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>signColorText_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Text&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Um die Farbe des Textes zu ändern, klicken Sie auf das Farbfeld und wählen Sie im Dialog eine neue Farbe.</translation>
    </message>
    <message>
        <source>signColorOutline_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Kontur&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Die Farbe des äußeren Scheins ändern Sie im Dialog, der sich mit einem Klick auf das Farbfeld öffnet. &lt;br&gt;Ein Rechtsklick setzt die Farbe zurück und leert das Farbfeld.</translation>
    </message>
    <message>
        <source>signFontBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Schrift&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Die Liste enthält die Systemschriften, die Sie für den Text verwenden können.</translation>
    </message>
    <message>
        <source>signFontName_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Schrift&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Die Liste enthält die Systemschriften, die Sie für den Text verwenden können.</translation>
    </message>
    <message>
        <source>signFontBold_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Fett&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Formatiert den Text fett.</translation>
    </message>
    <message>
        <source>signFontItalic_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Kursiv&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Formatiert den Text kursiv.</translation>
    </message>
    <message>
        <source>signFontUnderline_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Unterstrichen&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Unterstreicht den Text.</translation>
    </message>
    <message>
        <source>signFontSize_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Größe&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Legt die Größe der Zeichen fest.</translation>
    </message>
    <message>
        <source>signFontStretch_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Laufweite&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Staucht oder dehnt den Text, indem der Abstand zwischen den Zeichen geändert wird.</translation>
    </message>
    <message>
        <source>signImgScale_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Skalierung&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ändert die Größe des eingefügten Bildes.</translation>
    </message>
    <message>
        <source>signImgGrayscale_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Graustufen&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Aktivieren Sie das Kontrollkästchen, um das eingefügte Bild schwarzweiß zu machen.</translation>
    </message>
    <message>
        <source>signOpacity_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Deckkraft&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Legt die Transparenz des Textes bzw. Bildes fest.</translation>
    </message>
    <message>
        <source>signLocationBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Position&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Legen Sie mit den Pfeilen die Lage der Beschriftung fest. Sie können Text oder Bild an jede Seite schieben, mit den schrägen Pfeilen ausrichten oder in die Mitte des Bildes setzen.</translation>
    </message>
</context>
<context>
    <name>StyleName</name>
    <message>
        <source>ModernDarkShadow</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>ModernLightShadow</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>ModernMidShadow</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>ModernStyle</source>
        <translation>Hell (flach)</translation>
    </message>
    <message>
        <source>ModernGray</source>
        <translation>Grau (flach)</translation>
    </message>
    <message>
        <source>ZorpaStyle</source>
        <translation>Klassisch hell</translation>
    </message>
    <message>
        <source>MidStyle</source>
        <translation>Klassisch mittel</translation>
    </message>
    <message>
        <source>DarkStyle</source>
        <translation>Klassisch dunkel</translation>
    </message>
</context>
<context>
    <name>ColorComponentClass</name>
    <message>
        <source>ColorComponent_Sliders_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Farbkomponenten&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ziehen Sie einen Schieberegler oder geben Sie einen Wert ein, um diese Komponente der Farbe zu ändern.</translation>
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
        <translation>Graustufen</translation>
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
        <translation>Hindurchwirken</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Dissolve</source>
        <translation>Sprenkeln</translation>
    </message>
    <message>
        <source>Darken</source>
        <translation>Abdunkeln</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiplizieren</translation>
    </message>
    <message>
        <source>Color Burn</source>
        <translation>Farbig nachbelichten</translation>
    </message>
    <message>
        <source>Linear Burn</source>
        <translation>Linear nachbelichten</translation>
    </message>
    <message>
        <source>Darker Color</source>
        <translation>Dunklere Farbe</translation>
    </message>
    <message>
        <source>Lighten</source>
        <translation>Aufhellen</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Negativ multiplizieren</translation>
    </message>
    <message>
        <source>Color Dodge</source>
        <translation>Farbig abwedeln</translation>
    </message>
    <message>
        <source>Linear Dodge</source>
        <translation>Linear abwedeln</translation>
    </message>
    <message>
        <source>Lighter Color</source>
        <translation>Hellere Farbe</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Ineinanderkopieren</translation>
    </message>
    <message>
        <source>Soft Light</source>
        <translation>Weiches Licht</translation>
    </message>
    <message>
        <source>Hard Light</source>
        <translation>Hartes Licht</translation>
    </message>
    <message>
        <source>Linear Light</source>
        <translation>Lineares Licht</translation>
    </message>
    <message>
        <source>Vivid Light</source>
        <translation>Strahlendes Licht</translation>
    </message>
    <message>
        <source>Pin Light</source>
        <translation>Lichtpunkt</translation>
    </message>
    <message>
        <source>Hard Mix</source>
        <translation>Hart mischen</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Differenz</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>Ausschluss</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Subtrahieren</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Dividieren</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Luminosity</source>
        <translation>Luminanz</translation>
    </message>
    <message>
        <source>Linear Height</source>
        <translation>Lineare Höhe</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>PassThrough_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Hindurchwirken&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Die Ebenen der Gruppe mischen sich mit dem Darunterliegenden, als wären sie nicht gruppiert.</translation>
    </message>
    <message>
        <source>Normal_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Normal&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Die Ebene deckt das Darunterliegende; ihre Deckkraft lässt es durchscheinen.</translation>
    </message>
    <message>
        <source>Dissolve_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Sprenkeln&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Verstreute Pixel der Ebene ersetzen die darunter; je geringer die Deckkraft, desto weniger.</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Abdunkeln&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Jeder Kanal behält den dunkleren Wert von Ebene und Darunterliegendem.</translation>
    </message>
    <message>
        <source>Multiply_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Multiplizieren&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Multipliziert die Farben: Das Ergebnis ist dunkler; Weiß ändert nichts.</translation>
    </message>
    <message>
        <source>ColorBurn_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Farbig nachbelichten&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Dunkelt das Darunterliegende ab, um die Farbe der Ebene zu zeigen, mit mehr Kontrast.</translation>
    </message>
    <message>
        <source>LinearBurn_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Linear nachbelichten&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Dunkelt das Darunterliegende ab, indem seine Helligkeit sinkt; Weiß ändert nichts.</translation>
    </message>
    <message>
        <source>DarkerColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Dunklere Farbe&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Behält die insgesamt dunklere Farbe, die der Ebene oder die darunter.</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Aufhellen&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Jeder Kanal behält den helleren Wert von Ebene und Darunterliegendem.</translation>
    </message>
    <message>
        <source>Screen_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Negativ multiplizieren&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Multipliziert die umgekehrten Farben: Das Ergebnis ist heller; Schwarz ändert nichts.</translation>
    </message>
    <message>
        <source>ColorDodge_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Farbig abwedeln&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Hellt das Darunterliegende auf, um die Farbe der Ebene zu zeigen, mit weniger Kontrast.</translation>
    </message>
    <message>
        <source>LinearDodge_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Linear abwedeln&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Addiert die Farben: Das Ergebnis ist heller; Schwarz ändert nichts.</translation>
    </message>
    <message>
        <source>LighterColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Hellere Farbe&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Behält die insgesamt hellere Farbe, die der Ebene oder die darunter.</translation>
    </message>
    <message>
        <source>Overlay_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Ineinanderkopieren&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Multipliziert oder negativ multipliziert je nach dem Darunterliegenden und behält dessen Lichter und Schatten.</translation>
    </message>
    <message>
        <source>SoftLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Weiches Licht&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Dunkelt ab oder hellt auf, sanft, je nach der Farbe der Ebene.</translation>
    </message>
    <message>
        <source>HardLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Hartes Licht&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Multipliziert oder negativ multipliziert je nach der Farbe der Ebene.</translation>
    </message>
    <message>
        <source>LinearLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Lineares Licht&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Belichtet nach oder wedelt ab, indem die Helligkeit sich ändert, je nach der Farbe der Ebene.</translation>
    </message>
    <message>
        <source>VividLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Strahlendes Licht&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Belichtet nach oder wedelt ab, indem der Kontrast sich ändert, je nach der Farbe der Ebene.</translation>
    </message>
    <message>
        <source>PinLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Lichtpunkt&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ersetzt die Farben je nach der Farbe der Ebene.</translation>
    </message>
    <message>
        <source>HardMix_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Hart mischen&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Setzt jeden Kanal auf voll oder nichts: Das Ergebnis hat wenige Farben.</translation>
    </message>
    <message>
        <source>Difference_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Differenz&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Zieht die dunklere Farbe von der helleren ab.</translation>
    </message>
    <message>
        <source>Exclusion_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Ausschluss&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Wie Differenz, mit weniger Kontrast.</translation>
    </message>
    <message>
        <source>Subtract_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Subtrahieren&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Zieht die Farbe der Ebene vom Darunterliegenden ab.</translation>
    </message>
    <message>
        <source>Divide_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Dividieren&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Teilt das Darunterliegende durch die Farbe der Ebene.</translation>
    </message>
    <message>
        <source>Hue_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Farbton&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Nimmt den Farbton der Ebene mit Sättigung und Luminanz des Darunterliegenden.</translation>
    </message>
    <message>
        <source>Saturation_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Sättigung&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Nimmt die Sättigung der Ebene mit Farbton und Luminanz des Darunterliegenden.</translation>
    </message>
    <message>
        <source>Color_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Farbe&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Nimmt Farbton und Sättigung der Ebene mit der Luminanz des Darunterliegenden.</translation>
    </message>
    <message>
        <source>Luminosity_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luminanz&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Nimmt die Luminanz der Ebene mit Farbton und Sättigung des Darunterliegenden.</translation>
    </message>
    <message>
        <source>LinearHeight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Lineare Höhe&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Hebt das Darunterliegende um die Helligkeit der Ebene an, geradlinig.</translation>
    </message>
    <message>
        <source>Height_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Höhe&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Hebt das Darunterliegende um die Helligkeit der Ebene an.</translation>
    </message>
</context>
<context>
    <name>GuidelinesUIClass</name>
    <message>
        <source>Guidelines</source>
        <translation>Hilfslinien</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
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
        <translation>Winkel</translation>
    </message>
</context>
<context>
    <name>PresetsDialog</name>
    <message>
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Vor dem Import alle löschen</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>Wenn der Vorgabename schon vergeben ist, dann</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>Umbenennen und hinzufügen</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>PrintFilterCore</name>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Print copies</source>
        <translation>Exemplare</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Quer</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>Einrichten</translation>
    </message>
    <message>
        <source>Reset margins</source>
        <translation>Standardränder</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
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
        <translation>Zoll</translation>
    </message>
    <message>
        <source>Fit to Page</source>
        <translation>An Seite anpassen</translation>
    </message>
    <message>
        <source>Print Frame</source>
        <translation>Rahmen drucken</translation>
    </message>
    <message>
        <source> cm</source>
        <translation> cm</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Output Profile</source>
        <translation>Ausgabeprofil</translation>
    </message>
    <message>
        <source>OutputProfile_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Ausgabeprofil&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Das Farbprofil, in das das Bild für den Drucker umgewandelt wird.</translation>
    </message>
    <message>
        <source>Copies per Page</source>
        <translation>Kopien je Seite</translation>
    </message>
    <message>
        <source>Horizontally</source>
        <translation>Waagerecht</translation>
    </message>
    <message>
        <source>Vertically</source>
        <translation>Senkrecht</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Glue Margins</source>
        <translation>Kleberänder</translation>
    </message>
    <message>
        <source>Page Numbers</source>
        <translation>Seitenzahlen</translation>
    </message>
    <message>
        <source>Lines of the cut</source>
        <translation>Schnittlinien</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Poster</source>
        <translation>Poster</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>a pipe, device or socket, not a file of data</source>
        <translation>eine Pipe, ein Gerät oder ein Socket, keine Datei mit Daten</translation>
    </message>
</context>
<context>
    <name>SaveOptionsJpegClass</name>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Save as Jpeg:</source>
        <translation>Als JPEG speichern:</translation>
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
        <translation>Formular</translation>
    </message>
    <message>
        <source>Save as PNG:</source>
        <translation>Als PNG speichern:</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparenz</translation>
    </message>
    <message>
        <source>Interlaced</source>
        <translation>Interlaced</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Compression</source>
        <translation>Kompression</translation>
    </message>
</context>
<context>
    <name>SaveOptionsPSDClass</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Save as PSD:</source>
        <translation>Als PSD speichern:</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparenz</translation>
    </message>
    <message>
        <source>Exif/IPTC</source>
        <translation>Exif/IPTC</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Ebenen</translation>
    </message>
    <message>
        <source>Paths</source>
        <translation>Pfade</translation>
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
        <translation>Formular</translation>
    </message>
    <message>
        <source>JPEG Quality</source>
        <translation>JPEG-Qualität</translation>
    </message>
    <message>
        <source>Save as TIF:</source>
        <translation>Als TIF speichern:</translation>
    </message>
    <message>
        <source>Compression</source>
        <translation>Kompression</translation>
    </message>
    <message>
        <source>Byte order</source>
        <translation>Bytereihenfolge</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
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
        <translation>Pixelreihenfolge</translation>
    </message>
    <message>
        <source>Deflate</source>
        <translation>Deflate</translation>
    </message>
    <message>
        <source>Interleaved (RGBRGB)</source>
        <translation>Verschachtelt (RGBRGB)</translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>Per channel (RRGGBB)</source>
        <translation>Je Kanal (RRGGBB)</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparenz</translation>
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
        <translation>Formular</translation>
    </message>
    <message>
        <source>Save as Webp:</source>
        <translation>Als WebP speichern:</translation>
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
        <translation>Verlustfrei</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
</context>
<context>
    <name>SaveOptionsZorpaClass</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Save as Zorpa format:</source>
        <translation>Im Zorpa-Format speichern:</translation>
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
        <translation>Füllung</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>Kontur</translation>
    </message>
</context>
<context>
    <name>ShapesFillUIClass</name>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Schriftfarbe</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Farbe&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Klicken Sie auf das Farbfeld, um die Farbe zu wählen.</translation>
    </message>
    <message>
        <source>Align with Layer</source>
        <translation>An Ebene ausrichten</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Dithering</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Winkel&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Die Richtung in Grad.</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Glätten</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>ShapesStrokeUIClass</name>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Schriftfarbe</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Farbe&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Klicken Sie auf das Farbfeld, um die Farbe zu wählen.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>SmartObjectLayerUIClass</name>
    <message>
        <source>Smart Object Properties</source>
        <translation>Smartobjekt-Eigenschaften</translation>
    </message>
    <message>
        <source>Linked Smart Object</source>
        <translation>Verknüpftes Smartobjekt</translation>
    </message>
    <message>
        <source>⚠ File Not Exist</source>
        <translation>⚠ Datei existiert nicht</translation>
    </message>
    <message>
        <source>Relink...</source>
        <translation>Neu verknüpfen...</translation>
    </message>
    <message>
        <source>Update Modified Content</source>
        <translation>Geänderten Inhalt aktualisieren</translation>
    </message>
    <message>
        <source>Edit Contents</source>
        <translation>Inhalt bearbeiten</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>Einbetten</translation>
    </message>
    <message>
        <source>Convert to Layers</source>
        <translation>In Ebenen umwandeln</translation>
    </message>
    <message>
        <source>Embeded Smart Object</source>
        <translation>Eingebettetes Smartobjekt</translation>
    </message>
    <message>
        <source>Convert to Linked...</source>
        <translation>In verknüpftes umwandeln...</translation>
    </message>
</context>
<context>
    <name>StrokeEffect</name>
    <message>
        <source>Inner</source>
        <translation>Innen</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Outer</source>
        <translation>Außen</translation>
    </message>
</context>
<context>
    <name>Tools</name>
    <message>
        <source>A</source>
        <comment>angle</comment>
        <translation>W</translation>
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
        <translation>Frage, Warnung oder Meldung</translation>
    </message>
</context>
<context>
    <name>Zorpa::GPU</name>
    <message>
        <source>Your video card '%1' does not support line texture-mapping features.
Not all visualization features of this program will work</source>
        <translation>Ihre Grafikkarte „%1“ unterstützt keine Linien-Texturabbildung.
Nicht alle Darstellungsfunktionen dieses Programms werden funktionieren</translation>
    </message>
    <message>
        <source>

Either the appropriate video card driver was not installed,
or your system was booted into Safe Mode (only limited services and drivers).
</source>
        <translation>

Entweder wurde der passende Grafiktreiber nicht installiert,
oder Ihr System wurde im abgesicherten Modus gestartet (nur eingeschränkte Dienste und Treiber).
</translation>
    </message>
    <message>
        <source>
Please send us the log file &quot;ZORPA.log&quot; to </source>
        <translation>
Bitte senden Sie uns die Protokolldatei &quot;ZORPA.log&quot; an </translation>
    </message>
</context>
<context>
    <name>Zorpa::GUI::ZorpaImage</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
</context>
<context>
    <name>Zorpa::TVelmoriaActionSet</name>
    <message>
        <source>The help cannot be opened: no program on this computer opens
%1</source>
        <translation>Die Hilfe kann nicht geöffnet werden: Kein Programm auf diesem Computer öffnet
%1</translation>
    </message>
    <message>
        <source>The web site cannot be opened: no program on this computer opens
%1</source>
        <translation>Die Website kann nicht geöffnet werden: Kein Programm auf diesem Computer öffnet
%1</translation>
    </message>
    <message>
        <source>The home page cannot be opened: no program on this computer opens
%1</source>
        <translation>Die Homepage kann nicht geöffnet werden: Kein Programm auf diesem Computer öffnet
%1</translation>
    </message>
</context>
<context>
    <name>Zorpa::ZorpaApplication</name>
    <message>
        <source>This file does not exist:</source>
        <translation>Diese Datei existiert nicht:</translation>
    </message>
    <message>
        <source>These files do not exist:</source>
        <translation>Diese Dateien existieren nicht:</translation>
    </message>
</context>
<context>
    <name>Shortcuts</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Bild öffnen</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>Print Image</source>
        <translation>Bild drucken</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Fit Image</source>
        <translation>Bild einpassen</translation>
    </message>
    <message>
        <source>Actual Pixels</source>
        <translation>Originalgröße</translation>
    </message>
</context>
<context>
    <name>Zorpa::GPU::GPUWidget</name>
    <message>
        <source>Videocard &lt;%1&gt; not supported required caps:
</source>
        <translation>Die Grafikkarte &lt;%1&gt; unterstützt benötigte Fähigkeiten nicht:
</translation>
    </message>
    <message>
        <source> Too small texture size: %1x%1
</source>
        <translation> Zu kleine Texturgröße: %1x%1
</translation>
    </message>
    <message>
        <source> Not enough blend stages: %1
</source>
        <translation> Nicht genug Mischstufen: %1
</translation>
    </message>
    <message>
        <source> Not supported texture format: %1
</source>
        <translation> Nicht unterstütztes Texturformat: %1
</translation>
    </message>
    <message>
        <source> Line texture-mapping is not supported
</source>
        <translation> Linien-Texturabbildung wird nicht unterstützt
</translation>
    </message>
    <message>
        <source>Can't initialize hardware accelerator:
</source>
        <translation>Der Hardwarebeschleuniger kann nicht initialisiert werden:
</translation>
    </message>
    <message>
        <source>No graphic 3d accelerator has been found.
</source>
        <translation>Es wurde kein 3D-Grafikbeschleuniger gefunden.
</translation>
    </message>
    <message>
        <source>Your video card '%1' does not support line texture-mapping features.
Not all visualization features of this program will work</source>
        <translation>Ihre Grafikkarte „%1“ unterstützt keine Linien-Texturabbildung.
Nicht alle Darstellungsfunktionen dieses Programms werden funktionieren</translation>
    </message>
    <message>
        <source>

Either the appropriate video card driver was not installed,
or your system was booted into Safe Mode (only limited services and drivers).
</source>
        <translation>

Entweder wurde der passende Grafiktreiber nicht installiert,
oder Ihr System wurde im abgesicherten Modus gestartet (nur eingeschränkte Dienste und Treiber).
</translation>
    </message>
    <message>
        <source>
Please send us the log file &quot;ZORPA.log&quot; to </source>
        <translation>
Bitte senden Sie uns die Protokolldatei &quot;ZORPA.log&quot; an </translation>
    </message>
</context>
<context>
    <name>Adj_BlackAndWhiteUIClass</name>
    <message>
        <source>Coloration</source>
        <translation>Färbung</translation>
    </message>
</context>
<context>
    <name>Adj_BrightnessContrastUIClass</name>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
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
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Optionen...</translation>
    </message>
    <message>
        <source>Sample in image to set black point</source>
        <translation>Im Bild klicken, um den Schwarzpunkt festzulegen</translation>
    </message>
    <message>
        <source>Sample in image to set gray point</source>
        <translation>Im Bild klicken, um den Graupunkt festzulegen</translation>
    </message>
    <message>
        <source>Sample in image to set white point</source>
        <translation>Im Bild klicken, um den Weißpunkt festzulegen</translation>
    </message>
    <message>
        <source>Spline Mode</source>
        <translation>Punktmodus</translation>
    </message>
    <message>
        <source>Pen Mode</source>
        <translation>Freihandmodus</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Glätten</translation>
    </message>
    <message>
        <source>Sample in image to add curve point</source>
        <translation>Im Bild klicken, um der Kurve einen Punkt hinzuzufügen</translation>
    </message>
</context>
<context>
    <name>Adj_ExposureUIClass</name>
    <message>
        <source>Exposure</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Versatz</translation>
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
        <translation>Einfärben</translation>
    </message>
</context>
<context>
    <name>Adj_LUT3D_UIClass</name>
    <message>
        <source>LUTs</source>
        <translation>LUTs</translation>
    </message>
    <message>
        <source>Export LUT</source>
        <translation>LUT exportieren</translation>
    </message>
    <message>
        <source>Import LUT</source>
        <translation>LUT importieren</translation>
    </message>
    <message>
        <source>Delete LUT</source>
        <translation>LUT löschen</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Interpolation method</source>
        <translation>Interpolationsverfahren</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Verfahren</translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation>Trilinear</translation>
    </message>
    <message>
        <source>Tetrahedral</source>
        <translation>Tetraedrisch</translation>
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
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Optionen...</translation>
    </message>
    <message>
        <source>Sample in image to set black point</source>
        <translation>Im Bild klicken, um den Schwarzpunkt festzulegen</translation>
    </message>
    <message>
        <source>Sample in image to set gray point</source>
        <translation>Im Bild klicken, um den Graupunkt festzulegen</translation>
    </message>
    <message>
        <source>Sample in image to set white point</source>
        <translation>Im Bild klicken, um den Weißpunkt festzulegen</translation>
    </message>
    <message>
        <source>Input levels</source>
        <translation>Tonwertspreizung</translation>
    </message>
    <message>
        <source>Output levels</source>
        <translation>Tonwertumfang</translation>
    </message>
</context>
<context>
    <name>Adj_PosterizeUIClass</name>
    <message>
        <source>Levels</source>
        <translation>Tonstufen</translation>
    </message>
</context>
<context>
    <name>Adj_ThresholdUIClass</name>
    <message>
        <source>Threshold</source>
        <translation>Schwellenwert</translation>
    </message>
</context>
<context>
    <name>Adj_VibranceSaturationUIClass</name>
    <message>
        <source>Vibrance</source>
        <translation>Dynamik</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
</context>
<context>
    <name>ColorBalance</name>
    <message>
        <source>Shadows</source>
        <translation>Tiefen</translation>
    </message>
    <message>
        <source>Midtones</source>
        <translation>Mitteltöne</translation>
    </message>
    <message>
        <source>Highlights</source>
        <translation>Lichter</translation>
    </message>
    <message>
        <source>Preserve Luminocity</source>
        <translation>Luminanz erhalten</translation>
    </message>
    <message>
        <source>Cyan Red</source>
        <translation>Cyan – Rot</translation>
    </message>
    <message>
        <source>Green Magenta</source>
        <translation>Grün – Magenta</translation>
    </message>
    <message>
        <source>Magenta Green</source>
        <translation>Magenta – Grün</translation>
    </message>
    <message>
        <source>Blue Yellow</source>
        <translation>Blau – Gelb</translation>
    </message>
    <message>
        <source>Yellow Blue</source>
        <translation>Gelb – Blau</translation>
    </message>
</context>
<context>
    <name>ColorOverlayUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Mischmodus</translation>
    </message>
    <message>
        <source>Color Overlay</source>
        <translation>Farbüberlagerung</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Farbe&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Klicken Sie auf das Farbfeld, um die Farbe zu wählen.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
</context>
<context>
    <name>ColorStrokeUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Mischmodus</translation>
    </message>
    <message>
        <source>Color Stroke</source>
        <translation>Farbkontur</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Farbe&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Klicken Sie auf das Farbfeld, um die Farbe zu wählen.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Weichzeichnen</translation>
    </message>
</context>
<context>
    <name>DropShadowUIClass</name>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Mischmodus</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Farbe&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Klicken Sie auf das Farbfeld, um die Farbe zu wählen.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distanz</translation>
    </message>
    <message>
        <source>Drop Shadow</source>
        <translation>Schlagschatten</translation>
    </message>
    <message>
        <source>Layer Knocks Out</source>
        <translation>Ebene spart Schlagschatten aus</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Überfüllen</translation>
    </message>
</context>
<context>
    <name>EmbossUIClass</name>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Layer appears to extrude</source>
        <translation>Die Ebene tritt hervor</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Layer appears to recede</source>
        <translation>Die Ebene tritt zurück</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>Highlight Mode</source>
        <translation>Lichter-Modus</translation>
    </message>
    <message>
        <source>Highlight Opacity</source>
        <translation>Lichter-Deckkraft</translation>
    </message>
    <message>
        <source>Shadow Mode</source>
        <translation>Tiefen-Modus</translation>
    </message>
    <message>
        <source>Shadow Opacity</source>
        <translation>Tiefen-Deckkraft</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Farbe&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Klicken Sie auf das Farbfeld, um die Farbe zu wählen.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Rand</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Tiefe</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Weichzeichnen</translation>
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
        <translation>Farbmodell</translation>
    </message>
    <message>
        <source>Roughness</source>
        <translation>Rauheit</translation>
    </message>
    <message>
        <source>Random Seed</source>
        <translation>Zufallswert</translation>
    </message>
    <message>
        <source>Dithering</source>
        <translation>Dithering</translation>
    </message>
    <message>
        <source>Add transparency</source>
        <translation>Transparenz hinzufügen</translation>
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
        <translation>Glätte</translation>
    </message>
    <message>
        <source>Use alpha gradient</source>
        <translation>Alpha-Verlauf verwenden</translation>
    </message>
</context>
<context>
    <name>InnerGlowUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Mischmodus</translation>
    </message>
    <message>
        <source>Choke</source>
        <translation>Unterfüllen</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Farbe&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Klicken Sie auf das Farbfeld, um die Farbe zu wählen.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Inner Glow</source>
        <translation>Schein nach innen</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
</context>
<context>
    <name>InnerShadowUIClass</name>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Mischmodus</translation>
    </message>
    <message>
        <source>Choke</source>
        <translation>Unterfüllen</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Farbe&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Klicken Sie auf das Farbfeld, um die Farbe zu wählen.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distanz</translation>
    </message>
    <message>
        <source>Inner Shadow</source>
        <translation>Schatten nach innen</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
</context>
<context>
    <name>LUT</name>
    <message>
        <source>Choose 3DLUT file</source>
        <translation>3D-LUT-Datei wählen</translation>
    </message>
</context>
<context>
    <name>OuterGlowUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Mischmodus</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Farbe&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Klicken Sie auf das Farbfeld, um die Farbe zu wählen.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Outer Glow</source>
        <translation>Schein nach außen</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Überfüllen</translation>
    </message>
</context>
<context>
    <name>SatinUIClass</name>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Mischmodus</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Farbe&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Klicken Sie auf das Farbfeld, um die Farbe zu wählen.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distanz</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Umkehren</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Satin</source>
        <translation>Glanz</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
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
        <translation>Grau</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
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
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
</context>
</TS>
