<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Batching</name>
    <message numerus="yes">
        <source>%n picture(s) written to %1.</source>
        <translation>
            <numerusform>%n picture written to %1.</numerusform>
            <numerusform>%n pictures written to %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) had been written before the batch stopped.</source>
        <translation>
            <numerusform>%n picture had been written before the batch stopped.</numerusform>
            <numerusform>%n pictures had been written before the batch stopped.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... and %n more</numerusform>
            <numerusform>... and %n more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CombinerUIClass</name>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Blend Mode</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Fill Opacity</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>Blend If</source>
        <translation>Blend If</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>This Layer</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>Underlying Layer</translation>
    </message>
</context>
<context>
    <name>EvalProgressBar</name>
    <message>
        <source>Cancel</source>
        <comment>progress bar button</comment>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Stop</source>
        <comment>progress bar button</comment>
        <translation>Stop</translation>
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
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Notifications&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;News about the program: new frames, updates and offers.</translation>
    </message>
</context>
<context>
    <name>NewsWidgetsContainer</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>There is no news yet.</source>
        <translation>There is no news yet.</translation>
    </message>
    <message>
        <source>There is no news: no news feed is set up.</source>
        <translation>There is no news: no news feed is set up.</translation>
    </message>
</context>
<context>
    <name>PrintFilterCore</name>
    <message>
        <source>OutputProfile_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Output Profile&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The colour profile the picture is converted to for the printer.</translation>
    </message>
</context>
<context>
    <name>PostSignUIClass</name>
    <message>
        <source>Use Sign</source>
        <translation>Add:</translation>
    </message>
    <message>
        <source>Image Scale</source>
        <comment>Font</comment>
        <translation>Scale</translation>
    </message>
    <message>
        <source>page_Text Use Text</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Add Text or Watermark&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Enable the check-box to add a text/watermark to the image.</translation>
    </message>
    <message>
        <source>signColorBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Text&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Enable the &lt;b&gt;Text&lt;/b&gt; check-box and type the text into the field. </translation>
    </message>
    <message>
        <source>signTextBody_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Text&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Type the text into the field (max 250 characters) and press &lt;b&gt;Enter&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>signColorText_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Text&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;To change the color of the text, click on the plate and select a new color from the dialog.</translation>
    </message>
    <message>
        <source>signColorOutline_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Outline&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;You can change the color of the outer glow in the dialog that opens with a click on the plate. &lt;br&gt;Right-click to reset the color and clear the color plate.</translation>
    </message>
    <message>
        <source>signFontBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Font&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The drop-down list contains a set of system fonts that can be used when typing the text.</translation>
    </message>
    <message>
        <source>signFontName_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Font&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The drop-down list contains a set of system fonts that can be used when typing the text.</translation>
    </message>
    <message>
        <source>signFontBold_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Bold Style&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Apply the bold formatting.</translation>
    </message>
    <message>
        <source>signFontItalic_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Italic Style&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Apply the italic formatting.</translation>
    </message>
    <message>
        <source>signFontUnderline_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Underline&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The option allows you to underline the text.</translation>
    </message>
    <message>
        <source>signFontSize_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Size&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The parameter sets the size of the characters.</translation>
    </message>
    <message>
        <source>signFontStretch_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Stretch&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The parameter allows tightening or stretching the text by changing the interval between characters.</translation>
    </message>
    <message>
        <source>signImageBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Image&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Click the sample to load your own picture (a PNG with transparency works best).</translation>
    </message>
    <message>
        <source>signImgScale_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Scale&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The parameter allows you resize the inserted image.</translation>
    </message>
    <message>
        <source>signImgGrayscale_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Grayscale&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Activate the check box to turn the inserted image in black and white.</translation>
    </message>
    <message>
        <source>signOpacity_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Opacity&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The parameter defines the transparency of the text/image.</translation>
    </message>
    <message>
        <source>signLocationBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Location&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Use the arrows to define the position of the inscription. You can move the text/image to any side and align it with the diagonal arrows or place it in the middle of the picture.</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Bold Style</source>
        <translation>Bold Style</translation>
    </message>
    <message>
        <source>Italic Style</source>
        <translation>Italic Style</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>Font</comment>
        <translation>Size</translation>
    </message>
    <message>
        <source>Stretch, %</source>
        <translation>Stretch, %</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Grayscale</translation>
    </message>
    <message>
        <source>Turn 90</source>
        <translation>Turn 90</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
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
        <translation>Load the effect's parameters from a preset file</translation>
    </message>
    <message>
        <source>BTN_LOAD_PRESET_HINT</source>
        <translation>Loads the parameters of the current effect from a preset file.</translation>
    </message>
    <message>
        <source>Save the current frame parameters into preset file</source>
        <translation>Save the effect's parameters to a preset file</translation>
    </message>
    <message>
        <source>BTN_SAVE_PRESET_HINT</source>
        <translation>Saves the current parameters of the effect into a preset file.</translation>
    </message>
    <message>
        <source>Show Stroke</source>
        <translation>Show Stroke</translation>
    </message>
    <message>
        <source>BTN_SHOWSTROKES_HINT</source>
        <translation>Shows or hides the pen strokes drawn over the image.</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>btnRun HINT</source>
        <translation>Runs the current effect on the image.</translation>
    </message>
    <message>
        <source>Frame Pack Manager</source>
        <translation>Frame Pack Manager</translation>
    </message>
    <message>
        <source>Excluded Stroke</source>
        <translation>Excluded Stroke</translation>
    </message>
    <message>
        <source>BTN_MASK_REDPEN_HINT</source>
        <translation>Mask pen: paint over the parts of the image that the effect must leave out. Right-click the picture for the pen's size, colour and opacity.</translation>
    </message>
    <message>
        <source>Pencil Eraser</source>
        <translation>Pencil Eraser</translation>
    </message>
    <message>
        <source>BTN_ERASETOOL_HINT</source>
        <translation>Eraser: removes mask pen strokes. Right-click the picture for the eraser's size.</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>After</source>
        <translation>After</translation>
    </message>
    <message>
        <source>page_Rod Combo Categories Hint</source>
        <translation>Chooses the group of effects: frames or effects.</translation>
    </message>
    <message>
        <source>page_Rod Combo Tools Hint</source>
        <translation>Chooses the effect of the chosen group.</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>The presets of the current effect; choosing one applies its parameters.</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>Saves the current parameters as a preset under a name of your choice.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>Deletes the chosen preset.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>Restores the parameters of the chosen preset.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>Flip Texture Vertical</source>
        <translation>Flip Texture Vertical</translation>
    </message>
    <message>
        <source>classic Flip Texture Vertical Hint</source>
        <translation>Flips the frame texture upside down.</translation>
    </message>
    <message>
        <source>Mirror Texture to Align</source>
        <translation>Mirror Texture to Align</translation>
    </message>
    <message>
        <source>classic Mirror Texture to Align Hint</source>
        <translation>Mirrors the texture so that its pieces meet without seams at the corners.</translation>
    </message>
    <message>
        <source>Average Brightness</source>
        <translation>Average Brightness</translation>
    </message>
    <message>
        <source>classic Average Brightness Hint</source>
        <translation>Evens out the brightness of the texture along the frame.</translation>
    </message>
    <message>
        <source>classic Rotate90 Hint</source>
        <translation>Turns the texture by 90 degrees.</translation>
    </message>
    <message>
        <source>Rotate 90°</source>
        <translation>Rotate 90°</translation>
    </message>
    <message>
        <source>classic Panel Texture Hint</source>
        <translation>The texture of the frame: choose one from the library or load an image file.</translation>
    </message>
    <message>
        <source>classic Frame Width Hint</source>
        <translation>Width of the frame.</translation>
    </message>
    <message>
        <source>Frame Width</source>
        <translation>Frame Width</translation>
    </message>
    <message>
        <source>classic Texture Brightness Hint</source>
        <translation>Brightness of the frame texture.</translation>
    </message>
    <message>
        <source>Texture Brightness</source>
        <translation>Texture Brightness</translation>
    </message>
    <message>
        <source>classic Outer Placing Hint</source>
        <translation>Places the frame around the image instead of over its edges; the picture grows.</translation>
    </message>
    <message>
        <source>Outer Placing</source>
        <translation>Outer Placing</translation>
    </message>
    <message>
        <source>classic Scale Image to Frame Hint</source>
        <translation>Scales the image down so that the whole picture stays inside the frame.</translation>
    </message>
    <message>
        <source>Scale Image to Frame</source>
        <translation>Scale Image to Frame</translation>
    </message>
    <message>
        <source>classic 3D Use3D Hint</source>
        <translation>Gives the frame a bevelled, raised look.</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>classic 3D Light Hint</source>
        <translation>Direction of the light that falls on the bevel.</translation>
    </message>
    <message>
        <source>classic 3D Contrast Hint</source>
        <translation>Contrast of light and shadow on the bevel.</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>classic 3D Convexity Hint</source>
        <translation>How rounded the frame surface looks.</translation>
    </message>
    <message>
        <source>Surface Convexity</source>
        <translation>Surface Convexity</translation>
    </message>
    <message>
        <source>classic 3D BevelWidth Hint</source>
        <translation>Width of the bevelled edge.</translation>
    </message>
    <message>
        <source>Bevel Width</source>
        <translation>Bevel Width</translation>
    </message>
    <message>
        <source>page_Object Flip Texture Vertical Hint</source>
        <translation>Flips the pattern upside down.</translation>
    </message>
    <message>
        <source>Flip Texture Horizontal</source>
        <translation>Flip Texture Horizontal</translation>
    </message>
    <message>
        <source>page_Object Flip Texture Horizontal Hint</source>
        <translation>Flips the pattern from left to right.</translation>
    </message>
    <message>
        <source>Tumble Texture in Corners</source>
        <translation>Tumble Texture in Corners</translation>
    </message>
    <message>
        <source>page_Object Tumble Texture in Corner Hint</source>
        <translation>Turns the pattern pieces in the corners.</translation>
    </message>
    <message>
        <source>Tumble Texture</source>
        <translation>Tumble Texture</translation>
    </message>
    <message>
        <source>page_Object Tumble TextureHint</source>
        <translation>Turns the pattern pieces along the sides.</translation>
    </message>
    <message>
        <source>page_Object Panel Texture Hint</source>
        <translation>The pattern of the frame: choose one from the library or load an image file.</translation>
    </message>
    <message>
        <source>page_Object Frame Width Hint</source>
        <translation>Width of the frame.</translation>
    </message>
    <message>
        <source>page_Object Texture Brightness Hint</source>
        <translation>Brightness of the pattern.</translation>
    </message>
    <message>
        <source>page_Object Scale Image to Frame Hint</source>
        <translation>Scales the image down so that the whole picture stays inside the frame.</translation>
    </message>
    <message>
        <source>page_Object Transparent Hint</source>
        <translation>Leaves the gaps between the pattern pieces transparent.</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>page_Object Frame Color Hint</source>
        <translation>Colour of the gaps between the pattern pieces.</translation>
    </message>
    <message>
        <source>Frame Color</source>
        <translation>Frame Color</translation>
    </message>
    <message>
        <source>page_Object</source>
        <translation>Click to choose the colour.</translation>
    </message>
    <message>
        <source>page_Object Random Texture Hint</source>
        <translation>Places the pattern pieces at random.</translation>
    </message>
    <message>
        <source>Random Texture</source>
        <translation>Random Texture</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>page_Object Random Seed Hint</source>
        <translation>Start value of the random placement; another value gives another arrangement.</translation>
    </message>
    <message>
        <source>Random Seed</source>
        <translation>Random Seed</translation>
    </message>
    <message>
        <source>page_Stroke Frame Color Hint</source>
        <translation>Colour of the brush strokes.</translation>
    </message>
    <message>
        <source>page_Stroke MainColor hint</source>
        <translation>Click to choose the colour of the strokes.</translation>
    </message>
    <message>
        <source>page_Stroke Transparent Hint</source>
        <translation>Makes the frame transparent instead of coloured.</translation>
    </message>
    <message>
        <source>page_Stroke Frame Width Hint</source>
        <translation>Width of the frame.</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Width Hint</source>
        <translation>Width of each stroke.</translation>
    </message>
    <message>
        <source>Stroke Width</source>
        <translation>Stroke Width</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Count Hint</source>
        <translation>Number of strokes.</translation>
    </message>
    <message>
        <source>Stroke Count</source>
        <translation>Stroke Count</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Length Hint</source>
        <translation>Length of the strokes.</translation>
    </message>
    <message>
        <source>Stroke Length</source>
        <translation>Stroke Length</translation>
    </message>
    <message>
        <source>page_Stroke Randon Seed Hint</source>
        <translation>Start value of the random strokes; another value gives another frame.</translation>
    </message>
    <message>
        <source>page_RStroke Frame Color Hint</source>
        <translation>Colour of the scratched frame.</translation>
    </message>
    <message>
        <source>page_RStroke MainColor Hint</source>
        <translation>Click to choose the colour of the frame.</translation>
    </message>
    <message>
        <source>page_RStroke Transparent Hint</source>
        <translation>Makes the frame transparent instead of coloured.</translation>
    </message>
    <message>
        <source>page_RStroke Frame Width Hint</source>
        <translation>Width of the frame.</translation>
    </message>
    <message>
        <source>page_RStroke Border Width Hint</source>
        <translation>Width of the plain border inside the scratches.</translation>
    </message>
    <message>
        <source>Border Width</source>
        <translation>Border Width</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Width hint</source>
        <translation>Width of each scratch.</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Count Hint</source>
        <translation>Number of scratches.</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Length Hint</source>
        <translation>Length of the scratches.</translation>
    </message>
    <message>
        <source>page_RStroke Random Seed Hint</source>
        <translation>Start value of the random scratches; another value gives another frame.</translation>
    </message>
    <message>
        <source>page_Corner BackGround Color Hint</source>
        <translation>Colour shown under the curled page.</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Background Color</translation>
    </message>
    <message>
        <source>page_Corner MainColorBase Hint</source>
        <translation>Click to choose the background colour.</translation>
    </message>
    <message>
        <source>page_Corner Transparent Hint</source>
        <translation>Leaves the background under the curl transparent.</translation>
    </message>
    <message>
        <source>page_Corner Curl Color Hint</source>
        <translation>Colour of the back of the curled page.</translation>
    </message>
    <message>
        <source>Curl Color</source>
        <translation>Curl Color</translation>
    </message>
    <message>
        <source>page_Corner cornerColorSide hint</source>
        <translation>Click to choose the colour of the curl.</translation>
    </message>
    <message>
        <source>page_Corner Torsion Hint</source>
        <translation>How tightly the page is rolled.</translation>
    </message>
    <message>
        <source>Torsion</source>
        <translation>Torsion</translation>
    </message>
    <message>
        <source>page_Corner Obliquity hint</source>
        <translation>Angle of the fold line.</translation>
    </message>
    <message>
        <source>Obliquity</source>
        <translation>Obliquity</translation>
    </message>
    <message>
        <source>page_Corner cornerSloppin hint</source>
        <translation>Drag to set the direction and size of the curl.</translation>
    </message>
    <message>
        <source>page_Corner Gradient Hint</source>
        <translation>Strength of the shading on the curl.</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <source>page_Square Transparent Hint</source>
        <translation>Leaves the space between the squares transparent.</translation>
    </message>
    <message>
        <source>page_Square Color Gradient Hint</source>
        <translation>How much the colours of the squares fade towards the image.</translation>
    </message>
    <message>
        <source>Color Gradient</source>
        <translation>Color Gradient</translation>
    </message>
    <message>
        <source>page_Square Outer Frame Hint</source>
        <translation>The squares of the outer frame.</translation>
    </message>
    <message>
        <source>Outer Frame</source>
        <translation>Outer Frame</translation>
    </message>
    <message>
        <source>page_Square Square Color Hint</source>
        <translation>Colour of the squares.</translation>
    </message>
    <message>
        <source>Square Color</source>
        <translation>Square Color</translation>
    </message>
    <message>
        <source>page_Square Main Color Hint</source>
        <translation>Click to choose the colour of the outer squares.</translation>
    </message>
    <message>
        <source>page_Square random Colors Hint</source>
        <translation>Gives the outer squares random colours.</translation>
    </message>
    <message>
        <source>Random Colors</source>
        <translation>Random Colors</translation>
    </message>
    <message>
        <source>page_Square Outer Frame Width Hint</source>
        <translation>Width of the outer frame.</translation>
    </message>
    <message>
        <source>Outer Frame Width</source>
        <translation>Outer Frame Width</translation>
    </message>
    <message>
        <source>page_Square Square Cont Hint</source>
        <translation>Number of squares in the outer frame.</translation>
    </message>
    <message>
        <source>Square Count</source>
        <translation>Square Count</translation>
    </message>
    <message>
        <source>page_Square Inner Frame Hint</source>
        <translation>The squares of the inner frame.</translation>
    </message>
    <message>
        <source>Inner Frame</source>
        <translation>Inner Frame</translation>
    </message>
    <message>
        <source>page_Square Squarw Color Hint</source>
        <translation>Colour of the inner squares.</translation>
    </message>
    <message>
        <source>page_Square Random Colors hint</source>
        <translation>Gives the inner squares random colours.</translation>
    </message>
    <message>
        <source>page_Square Inner Frame Width Hint</source>
        <translation>Width of the inner frame.</translation>
    </message>
    <message>
        <source>Inner Frame Width</source>
        <translation>Inner Frame Width</translation>
    </message>
    <message>
        <source>page_Square Max Square Count Hint</source>
        <translation>Largest number of squares in the inner frame.</translation>
    </message>
    <message>
        <source>Max Square Count</source>
        <translation>Max Square Count</translation>
    </message>
    <message>
        <source>page_Square Random Seed</source>
        <translation>Start value of the random squares; another value gives another frame.</translation>
    </message>
    <message>
        <source>page_Torn Frame Color Hint</source>
        <translation>Colour of the ragged frame.</translation>
    </message>
    <message>
        <source>page_Torn MainColor Hint</source>
        <translation>Click to choose the colour of the frame.</translation>
    </message>
    <message>
        <source>page_Torn Transparent Hint</source>
        <translation>Makes the frame transparent instead of coloured.</translation>
    </message>
    <message>
        <source>page_Torn Frame Width Hint</source>
        <translation>Width of the frame.</translation>
    </message>
    <message>
        <source>page_Torn Merge Level Hint</source>
        <translation>How strongly the torn edge blends into the image.</translation>
    </message>
    <message>
        <source>Merge Level</source>
        <translation>Merge Level</translation>
    </message>
    <message>
        <source>page_Torn Random Seed Hint</source>
        <translation>Start value of the random edge; another value gives another edge.</translation>
    </message>
    <message>
        <source>page_Torn EdgeColor Hint</source>
        <translation>Colour of the torn edge line.</translation>
    </message>
    <message>
        <source>Edge Color</source>
        <translation>Edge Color</translation>
    </message>
    <message>
        <source>page_Torn EdgeColor Apply Hint</source>
        <translation>How strongly the edge colour is applied.</translation>
    </message>
    <message>
        <source>Edge Color Apply</source>
        <translation>Edge Color Apply</translation>
    </message>
    <message>
        <source>page_Rod Frame Color hint</source>
        <translation>Colour of the sprayed frame.</translation>
    </message>
    <message>
        <source>page_Rod Main Color Hint</source>
        <translation>Click to choose the colour of the spray.</translation>
    </message>
    <message>
        <source>page_Rod Transparent hint</source>
        <translation>Makes the frame transparent instead of coloured.</translation>
    </message>
    <message>
        <source>page_Rod Frame Width Hint</source>
        <translation>Width of the frame.</translation>
    </message>
    <message>
        <source>page_Rod Density Hint</source>
        <translation>Density of the spray.</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Density</translation>
    </message>
    <message>
        <source>page_Rod Random Seed Hint</source>
        <translation>Start value of the random spray; another value gives another frame.</translation>
    </message>
    <message>
        <source>Max Size X</source>
        <translation>Max Size X</translation>
    </message>
    <message>
        <source>Max Size Y</source>
        <translation>Max Size Y</translation>
    </message>
    <message>
        <source>Reverse Stroke</source>
        <translation>Reverse Stroke</translation>
    </message>
    <message>
        <source>page_Soft frame color hint</source>
        <translation>Colour of the frame.</translation>
    </message>
    <message>
        <source>page_Soft main color hint</source>
        <translation>Click to choose the colour of the frame.</translation>
    </message>
    <message>
        <source>page_Soft transparent hint</source>
        <translation>Makes the frame transparent instead of coloured.</translation>
    </message>
    <message>
        <source>page_Soft frame width hint</source>
        <translation>Width of the frame.</translation>
    </message>
    <message>
        <source>page_Soft frame Type hint</source>
        <translation>The shape of the artistic frame.</translation>
    </message>
    <message>
        <source>Frame Type</source>
        <translation>Frame Type</translation>
    </message>
    <message>
        <source>page_Soft softTypeCombo Hint</source>
        <translation>Chooses the shape of the artistic frame.</translation>
    </message>
    <message>
        <source>page_Soft Inverse gradient Hint</source>
        <translation>Reverses the direction of the fade.</translation>
    </message>
    <message>
        <source>Inverse Gradient</source>
        <translation>Inverse Gradient</translation>
    </message>
    <message>
        <source>page_Soft SubFrame Count</source>
        <translation>Number of inner frames.</translation>
    </message>
    <message>
        <source>SubFrame Count</source>
        <translation>SubFrame Count</translation>
    </message>
    <message>
        <source>page_Soft Circle Radius Hint</source>
        <translation>Radius of the circles of the frame.</translation>
    </message>
    <message>
        <source>Circle Radius</source>
        <translation>Circle Radius</translation>
    </message>
    <message>
        <source>iceSymmetric_HINT</source>
        <translation>Grows the frost the same way on opposite sides.</translation>
    </message>
    <message>
        <source>Symmetric</source>
        <translation>Symmetric</translation>
    </message>
    <message>
        <source>page_Ice Frame Color Hint</source>
        <translation>Colour of the ice.</translation>
    </message>
    <message>
        <source>Ice Color</source>
        <translation>Ice Color</translation>
    </message>
    <message>
        <source>page_Ice</source>
        <translation>Click to choose the colour of the ice.</translation>
    </message>
    <message>
        <source>iceWidth_HINT</source>
        <translation>Width of the frosted border.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Pattern_HINT</source>
        <translation>How fine the ice pattern is.</translation>
    </message>
    <message>
        <source>Ice</source>
        <translation>Ice</translation>
    </message>
    <message>
        <source>Dissolving_HINT</source>
        <translation>How much the ice fades into the image.</translation>
    </message>
    <message>
        <source>Dissolving</source>
        <translation>Dissolving</translation>
    </message>
    <message>
        <source>iceDensity_HINT</source>
        <translation>Density of the ice crystals.</translation>
    </message>
    <message>
        <source>Ice Density</source>
        <translation>Ice Density</translation>
    </message>
    <message>
        <source>Voluminosity_HINT</source>
        <translation>Depth of the shadow that makes the ice look thick.</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>Homogeneity_HINT</source>
        <translation>How even the ice layer is.</translation>
    </message>
    <message>
        <source>Homogeneity</source>
        <translation>Homogeneity</translation>
    </message>
    <message>
        <source>iceSeed_HINT</source>
        <translation>Start value of the random ice pattern; another value gives another pattern.</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>page_Blur Frame Width Hint</source>
        <translation>Width of the blurred frame.</translation>
    </message>
    <message>
        <source>page_Blur blurRadius Hint</source>
        <translation>Strength of the blur in the frame.</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>page_Blur Frame Color Hint</source>
        <translation>Colour laid over the blurred frame.</translation>
    </message>
    <message>
        <source>Overlay Color</source>
        <translation>Overlay Color</translation>
    </message>
    <message>
        <source>page_Blur</source>
        <translation>Click to choose the colour.</translation>
    </message>
    <message>
        <source>page_Blur Opacity Hint</source>
        <translation>Opacity of the overlay colour.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Boundary Line</source>
        <translation>Boundary Line</translation>
    </message>
    <message>
        <source>page_Blur Line Color Hint</source>
        <translation>Colour of the line between the frame and the image.</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>page_Blur Line Width Hint</source>
        <translation>Width of the boundary line in pixels.</translation>
    </message>
    <message>
        <source>Width in pixels</source>
        <translation>Width in pixels</translation>
    </message>
    <message>
        <source>page_Blur No Scale Hint</source>
        <translation>Keeps the image at its size.</translation>
    </message>
    <message>
        <source>No Scale</source>
        <translation>No Scale</translation>
    </message>
    <message>
        <source>page_Blur Keep Image Hint</source>
        <translation>Scales the image into the frame keeping its proportions.</translation>
    </message>
    <message>
        <source>Keep Image Ratio</source>
        <translation>Keep Image Ratio</translation>
    </message>
    <message>
        <source>page_Blur Keep Border Hint</source>
        <translation>Scales the image so that the border keeps its proportions.</translation>
    </message>
    <message>
        <source>Keep Border Ratio</source>
        <translation>Keep Border Ratio</translation>
    </message>
    <message>
        <source>Inner Image Shift</source>
        <translation>Inner Image Shift</translation>
    </message>
    <message>
        <source>page_Blur Shift Horiz Hint</source>
        <translation>Moves the inner image to the left or to the right.</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>page_Blur Shift Vert Hint</source>
        <translation>Moves the inner image up or down.</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Texture Area</source>
        <translation>Texture Area</translation>
    </message>
    <message>
        <source>page_Face Texture Scale Hint</source>
        <translation>Size of the texture on the image.</translation>
    </message>
    <message>
        <source>Texture Scale</source>
        <translation>Texture Scale</translation>
    </message>
    <message>
        <source>page_Face Texture Hint</source>
        <translation>The texture: choose one from the library or load an image file.</translation>
    </message>
    <message>
        <source>page_Face Simple Mosaic</source>
        <translation>Repeats the texture side by side.</translation>
    </message>
    <message>
        <source>Simple Mosaic</source>
        <translation>Simple Mosaic</translation>
    </message>
    <message>
        <source>page_Face Mirror Mosaic</source>
        <translation>Repeats the texture mirrored, without visible seams.</translation>
    </message>
    <message>
        <source>Mirror Mosaic</source>
        <translation>Mirror Mosaic</translation>
    </message>
    <message>
        <source>page_Face Texture Generation</source>
        <translation>Generates a seamless texture from the chosen one.</translation>
    </message>
    <message>
        <source>Texture Generation</source>
        <translation>Texture Generation</translation>
    </message>
    <message>
        <source>Underlayer</source>
        <translation>Underlayer</translation>
    </message>
    <message>
        <source>page_Face facePointS hint</source>
        <translation>Direction of the light on the texture relief.</translation>
    </message>
    <message>
        <source>page_Face Brightness Hint</source>
        <translation>Brightness of the underlayer.</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>page_Face Contrast Hint</source>
        <translation>Contrast of the texture relief.</translation>
    </message>
    <message>
        <source>Contrast </source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>page_Face Contrast Degree Hint</source>
        <translation>How steeply the contrast rises.</translation>
    </message>
    <message>
        <source>Contrast Degree</source>
        <translation>Contrast Degree</translation>
    </message>
    <message>
        <source>faceDistortian_2_HINT</source>
        <translation>How much the texture relief distorts the image.</translation>
    </message>
    <message>
        <source>Distortian</source>
        <translation>Distortion</translation>
    </message>
    <message>
        <source>HINT Colors</source>
        <comment>page Glamour</comment>
        <translation>The colours of the glamour glow; click one to change it.</translation>
    </message>
    <message>
        <source>Colors</source>
        <comment>page Glamour</comment>
        <translation>Colors</translation>
    </message>
    <message>
        <source>Parameters</source>
        <comment>page Glamour</comment>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>HINT Threshold</source>
        <comment>page Glamour</comment>
        <translation>Brightness from which the glow starts.</translation>
    </message>
    <message>
        <source>Threshold</source>
        <comment>Portreiture</comment>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>HINT Smoothness</source>
        <comment>page Glamour</comment>
        <translation>How softly the image is smoothed.</translation>
    </message>
    <message>
        <source>Smoothness</source>
        <comment>page Glamour</comment>
        <translation>Smoothness</translation>
    </message>
    <message>
        <source>Color Mixer</source>
        <translation>Color Mixer</translation>
    </message>
    <message>
        <source>Color Mixer HINT</source>
        <comment>page Color Mixer</comment>
        <translation>Mixes the colour channels into the grey image.</translation>
    </message>
    <message>
        <source>Tint</source>
        <translation>Tint</translation>
    </message>
    <message>
        <source>Tint HINT</source>
        <comment>page Color Mixer</comment>
        <translation>Hue and strength of the tint laid over the grey image.</translation>
    </message>
    <message>
        <source>BW_PARAM_HINT</source>
        <comment>Black and White</comment>
        <translation>Overall strength of the conversion.</translation>
    </message>
    <message>
        <source>Param</source>
        <comment>Black and White</comment>
        <translation>Strength</translation>
    </message>
    <message>
        <source>Color Shifter HINT</source>
        <comment>page ColorShift</comment>
        <translation>Choose a range of colours and drag to shift their hue.</translation>
    </message>
    <message>
        <source>All Colors</source>
        <translation>All Colors</translation>
    </message>
    <message>
        <source>Saturation HINT</source>
        <comment>page ColorShift</comment>
        <translation>Saturation of the shifted colours.</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Lightness HINT</source>
        <comment>page ColorShift</comment>
        <translation>Lightness of the shifted colours.</translation>
    </message>
    <message>
        <source>Lightness</source>
        <translation>Lightness</translation>
    </message>
    <message>
        <source>Matrix Red HINT</source>
        <translation>How much of each channel goes into the red channel.</translation>
    </message>
    <message>
        <source>Red</source>
        <comment>page Matrix</comment>
        <translation>Red</translation>
    </message>
    <message>
        <source>Matrix Green HINT</source>
        <translation>How much of each channel goes into the green channel.</translation>
    </message>
    <message>
        <source>Green</source>
        <comment>page Matrix</comment>
        <translation>Green</translation>
    </message>
    <message>
        <source>Matrix Blue HINT</source>
        <translation>How much of each channel goes into the blue channel.</translation>
    </message>
    <message>
        <source>Blue</source>
        <comment>page Matrix</comment>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Colors</source>
        <comment>page_TwoKeys</comment>
        <translation>Colors</translation>
    </message>
    <message>
        <source>HINT Black</source>
        <comment>page_TwoKeys</comment>
        <translation>The colour that the dark tones of the image take.</translation>
    </message>
    <message>
        <source>Black</source>
        <comment>page_TwoKeys</comment>
        <translation>Black</translation>
    </message>
    <message>
        <source>HINT White</source>
        <comment>page_TwoKeys</comment>
        <translation>The colour that the light tones of the image take.</translation>
    </message>
    <message>
        <source>White</source>
        <comment>page_TwoKeys</comment>
        <translation>White</translation>
    </message>
    <message>
        <source>Halftone_Posterize_HINT</source>
        <translation>Number of tone levels before the halftone.</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Posterize</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>HT_Pattern</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>Halftone_Step_HINT</source>
        <translation>Distance between the halftone dots.</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Halftone_Size_HINT</source>
        <translation>Size of the halftone dots.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Halftone_Brightness_HINT</source>
        <translation>Brightness of the result.</translation>
    </message>
    <message>
        <source>Halftone_Color_HINT</source>
        <translation>Prints all dots in one fixed colour.</translation>
    </message>
    <message>
        <source>Fixed Color</source>
        <translation>Fixed Color</translation>
    </message>
    <message>
        <source>halftoneColorPad_HINT</source>
        <translation>Click to choose the colour of the dots.</translation>
    </message>
    <message>
        <source>Partout</source>
        <translation>Partout</translation>
    </message>
    <message>
        <source>partoutFrameWidth_HINT</source>
        <translation>Width of the mat around the image.</translation>
    </message>
    <message>
        <source>Frame Width Partout</source>
        <translation>Frame Width Partout</translation>
    </message>
    <message>
        <source>partoutFrameColor_HINT</source>
        <translation>Click to choose the colour of the mat.</translation>
    </message>
    <message>
        <source>partoutShearWidth_HINT</source>
        <translation>Width of the bevelled cut of the mat.</translation>
    </message>
    <message>
        <source>Shear Width</source>
        <translation>Shear Width</translation>
    </message>
    <message>
        <source>partoutShearColor_HINT</source>
        <translation>Click to choose the colour of the bevelled cut.</translation>
    </message>
    <message>
        <source>partoutShearSlope_HINT</source>
        <translation>Whether the bevelled cut slopes outwards or inwards.</translation>
    </message>
    <message>
        <source>Shear Slope</source>
        <translation>Shear Slope</translation>
    </message>
    <message>
        <source>Outside</source>
        <translation>Outside</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Inside</translation>
    </message>
    <message>
        <source>partoutShadowPlay_HINT</source>
        <translation>Strength of the light and shadow on the cut.</translation>
    </message>
    <message>
        <source>Shadow Play</source>
        <translation>Shadow Play</translation>
    </message>
    <message>
        <source>partoutSunPoint_HINT</source>
        <translation>Direction of the light that falls on the mat.</translation>
    </message>
    <message>
        <source>partoutCornerSize_HINT</source>
        <translation>Size of the cut corners of the mat opening.</translation>
    </message>
    <message>
        <source>Cutting Corners</source>
        <translation>Cutting Corners</translation>
    </message>
    <message>
        <source>partoutCornerRounded_HINT</source>
        <translation>Rounds the corners of the mat opening.</translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation>Rounded</translation>
    </message>
    <message>
        <source>partoutCornerFully_HINT</source>
        <translation>Rounds the corners fully.</translation>
    </message>
    <message>
        <source>Fully</source>
        <translation>Fully</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Classic</translation>
    </message>
    <message>
        <source>partoutAddClassic_HINT</source>
        <translation>Adds a textured classic frame around the mat.</translation>
    </message>
    <message>
        <source>Add Classic Frame</source>
        <translation>Add Classic Frame</translation>
    </message>
    <message>
        <source>vintageFrameColor_HINT</source>
        <translation>Colour of the vignette.</translation>
    </message>
    <message>
        <source>Frame Color</source>
        <comment>Vintage Frame</comment>
        <translation>Frame Color</translation>
    </message>
    <message>
        <source>vintageTransparent_HINT</source>
        <translation>Makes the vignette transparent instead of coloured.</translation>
    </message>
    <message>
        <source>vintageSize_HINT</source>
        <translation>Size of the vignette.</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>Vintage Frame</comment>
        <translation>Size</translation>
    </message>
    <message>
        <source>vintageOpacity_HINT</source>
        <translation>Opacity of the vignette.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <comment>Vintage Frame</comment>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>vintageShape_HINT</source>
        <translation>Shape of the vignette, from round to rectangular.</translation>
    </message>
    <message>
        <source>Shape</source>
        <comment>Vintage Frame</comment>
        <translation>Shape</translation>
    </message>
    <message>
        <source>vintageSmooth_HINT</source>
        <translation>How softly the vignette fades into the image.</translation>
    </message>
    <message>
        <source>Smooth Transition</source>
        <comment>Vintage Frame</comment>
        <translation>Smooth Transition</translation>
    </message>
    <message>
        <source>vintageOffset_HINT</source>
        <translation>Moves the centre of the vignette.</translation>
    </message>
    <message>
        <source>stripeStripeCount_HINT</source>
        <translation>Number of stripes.</translation>
    </message>
    <message>
        <source>Stripe Count</source>
        <translation>Stripe Count</translation>
    </message>
    <message>
        <source>stripeStripeSlope_HINT</source>
        <translation>Slope of the stripes.</translation>
    </message>
    <message>
        <source>Stripe Slope</source>
        <translation>Stripe Slope</translation>
    </message>
    <message>
        <source>stripeStripeBend_HINT</source>
        <translation>How much the stripes bend.</translation>
    </message>
    <message>
        <source>Stripe Bend</source>
        <translation>Stripe Bend</translation>
    </message>
    <message>
        <source>stripeStartAlign_HINT</source>
        <translation>Where the first stripe starts.</translation>
    </message>
    <message>
        <source>Start Stripe Align</source>
        <translation>Start Stripe Align</translation>
    </message>
    <message>
        <source>stripeStartWidth_HINT</source>
        <translation>Width of the first stripe; tick the box to fix it.</translation>
    </message>
    <message>
        <source>Start Stripe Width</source>
        <translation>Start Stripe Width</translation>
    </message>
    <message>
        <source>stripeSplitterWidth_HINT</source>
        <translation>Width of the lines between the stripes.</translation>
    </message>
    <message>
        <source>Splitter Width</source>
        <translation>Splitter Width</translation>
    </message>
    <message>
        <source>stripeSplitterColor_HINT</source>
        <translation>Colour of the lines between the stripes.</translation>
    </message>
    <message>
        <source>Splitter Color</source>
        <translation>Splitter Color</translation>
    </message>
    <message>
        <source>To Left</source>
        <translation>To Left</translation>
    </message>
    <message>
        <source>stripeHueDelta_HINT</source>
        <translation>Hue change from stripe to stripe.</translation>
    </message>
    <message>
        <source>Hue (Delta)</source>
        <translation>Hue (Delta)</translation>
    </message>
    <message>
        <source>stripeSatDelta_HINT</source>
        <translation>Saturation change from stripe to stripe.</translation>
    </message>
    <message>
        <source>Saturation (Delta)</source>
        <translation>Saturation (Delta)</translation>
    </message>
    <message>
        <source>stripeLumDelta_HINT</source>
        <translation>Luminance change from stripe to stripe.</translation>
    </message>
    <message>
        <source>Luminance (Delta)</source>
        <translation>Luminance (Delta)</translation>
    </message>
    <message>
        <source>stripeColorize_HINT</source>
        <translation>Tints the stripes with one colour.</translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation>Colorize</translation>
    </message>
    <message>
        <source>stripeColor_HINT</source>
        <translation>Click to choose the tint of the stripes.</translation>
    </message>
    <message>
        <source>To Right</source>
        <translation>To Right</translation>
    </message>
    <message>
        <source>RandomShape_HINT</source>
        <translation>Chooses random values for the shape of the stripes.</translation>
    </message>
    <message>
        <source>Random Shape</source>
        <comment>Button</comment>
        <translation>Random Shape</translation>
    </message>
    <message>
        <source>RandomColors_HINT</source>
        <translation>Chooses random values for the colours of the stripes.</translation>
    </message>
    <message>
        <source>Random Colors</source>
        <comment>Button</comment>
        <translation>Random Colors</translation>
    </message>
    <message>
        <source>Sundries</source>
        <translation>Sundries</translation>
    </message>
    <message>
        <source>Channel Shifts</source>
        <translation>Channel Shifts</translation>
    </message>
    <message>
        <source>Red shift_HINT</source>
        <translation>Shift of the red channel.</translation>
    </message>
    <message>
        <source>Red shift</source>
        <translation>Red shift</translation>
    </message>
    <message>
        <source>Green shift_HINT</source>
        <translation>Shift of the green channel.</translation>
    </message>
    <message>
        <source>Green shift</source>
        <translation>Green shift</translation>
    </message>
    <message>
        <source>Blue shift_HINT</source>
        <translation>Shift of the blue channel.</translation>
    </message>
    <message>
        <source>Blue shift</source>
        <translation>Blue shift</translation>
    </message>
    <message>
        <source>Interlacing</source>
        <translation>Interlacing</translation>
    </message>
    <message>
        <source>Interlacing method_HINT</source>
        <translation>How the interlacing lines are drawn.</translation>
    </message>
    <message>
        <source>Interlacing method</source>
        <translation>Interlacing method</translation>
    </message>
    <message>
        <source>Interlacing step_HINT</source>
        <translation>Distance between the interlacing lines.</translation>
    </message>
    <message>
        <source>Interlacing step</source>
        <translation>Interlacing step</translation>
    </message>
    <message>
        <source>Interlacing contrast_HINT</source>
        <translation>Contrast of the interlacing lines.</translation>
    </message>
    <message>
        <source>Interlacing contrast</source>
        <translation>Interlacing contrast</translation>
    </message>
    <message>
        <source>Interlacing opacity_HINT</source>
        <translation>Opacity of the interlacing lines.</translation>
    </message>
    <message>
        <source>Interlacing opacity</source>
        <translation>Interlacing opacity</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Noise</translation>
    </message>
    <message>
        <source>Noise opacity_HINT</source>
        <translation>Opacity of the noise.</translation>
    </message>
    <message>
        <source>Noise opacity</source>
        <translation>Noise opacity</translation>
    </message>
    <message>
        <source>Shift and Stretches</source>
        <translation>Shift and Stretches</translation>
    </message>
    <message>
        <source>Min/Max Height_HINT</source>
        <translation>Smallest and largest height of the shifted blocks.</translation>
    </message>
    <message>
        <source>Min/Max Height</source>
        <translation>Min/Max Height</translation>
    </message>
    <message>
        <source>Min/Max Width_HINT</source>
        <translation>Smallest and largest width of the shifted blocks.</translation>
    </message>
    <message>
        <source>Min/Max Width</source>
        <translation>Min/Max Width</translation>
    </message>
    <message>
        <source>Coef Shifts_HINT</source>
        <translation>Strength of the block shifts.</translation>
    </message>
    <message>
        <source>Coef Shifts</source>
        <translation>Coef Shifts</translation>
    </message>
    <message>
        <source>Simple Shifts Density_HINT</source>
        <translation>How many blocks are shifted.</translation>
    </message>
    <message>
        <source>Simple Shifts Density</source>
        <translation>Simple Shifts Density</translation>
    </message>
    <message>
        <source>Simple Stretches Density_HINT</source>
        <translation>How many blocks are stretched.</translation>
    </message>
    <message>
        <source>Simple Stretches Density</source>
        <translation>Simple Stretches Density</translation>
    </message>
    <message>
        <source>Min/Max Stretches_HINT</source>
        <translation>Smallest and largest stretch of the blocks.</translation>
    </message>
    <message>
        <source>Min/Max Stretches</source>
        <translation>Min/Max Stretches</translation>
    </message>
    <message>
        <source>Inverse Shifts Density_HINT</source>
        <translation>How many blocks are shifted with inverted colours.</translation>
    </message>
    <message>
        <source>Inverse Shifts Density</source>
        <translation>Inverse Shifts Density</translation>
    </message>
    <message>
        <source>Inverse Image_HINT</source>
        <translation>Inverts the colours of the whole image.</translation>
    </message>
    <message>
        <source>Inverse Image</source>
        <translation>Inverse Image</translation>
    </message>
    <message>
        <source>Random Seed_HINT</source>
        <translation>Picks a new random start value for the glitch pattern.</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Signature</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>Sets every parameter of the current effect back to its default value.</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Reset to Default Settings</translation>
    </message>
    <message>
        <source>Pen Settings</source>
        <translation>Pen Settings</translation>
    </message>
    <message>
        <source>Pen Size_HINT</source>
        <comment>page Focus</comment>
        <translation>Size of the mask pen.</translation>
    </message>
    <message>
        <source>Pen Size</source>
        <translation>Pen Size</translation>
    </message>
    <message>
        <source>Filled with color_HINT</source>
        <translation>Shows the masked area filled with the colour beside.</translation>
    </message>
    <message>
        <source>Filled with color</source>
        <translation>Filled with color</translation>
    </message>
    <message>
        <source>Chess field_HINT</source>
        <translation>Shows the masked area as a chessboard.</translation>
    </message>
    <message>
        <source>&quot;Chess field&quot;</source>
        <translation>&quot;Chess field&quot;</translation>
    </message>
    <message>
        <source>Opacity_HINT</source>
        <comment>PenParam</comment>
        <translation>Opacity of the mask shown over the image.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <comment>PenParam</comment>
        <translation>Opacity</translation>
    </message>
</context>
<context>
    <name>WorkSpace</name>
    <message>
        <source>Guidelines Dialog...</source>
        <translation>Guidelines Dialog...</translation>
    </message>
    <message>
        <source>GuidelinesDlg_HINT</source>
        <translation>Lists the guide lines and adds, changes or removes them by their position and angle.</translation>
    </message>
    <message>
        <source>Guideline Delete</source>
        <translation>Guideline Delete</translation>
    </message>
    <message>
        <source>GuidelineDelete_HINT</source>
        <translation>Deletes the guide line under the pointer.</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Clear Guidelines</translation>
    </message>
    <message>
        <source>ClearGuidelines_HINT</source>
        <translation>Removes all guide lines of the document.</translation>
    </message>
    <message>
        <source>Lock Guidelines</source>
        <translation>Lock Guidelines</translation>
    </message>
    <message>
        <source>LockGuidelines_HINT</source>
        <translation>Locks the guide lines so that they cannot be moved or deleted.</translation>
    </message>
</context>
<context>
    <name>ZipLibrary</name>
    <message>
        <source>1-Antique</source>
        <translation>Antique</translation>
    </message>
    <message>
        <source>2-Wood</source>
        <translation>Wood</translation>
    </message>
    <message>
        <source>3-Stone</source>
        <translation>Stone</translation>
    </message>
    <message>
        <source>4-Ornament</source>
        <translation>Ornament</translation>
    </message>
    <message>
        <source>5-Metal</source>
        <translation>Metal</translation>
    </message>
    <message>
        <source>6-Festive</source>
        <translation>Festive</translation>
    </message>
    <message>
        <source>1-Hearts</source>
        <translation>Hearts</translation>
    </message>
    <message>
        <source>2-Happy Birthday</source>
        <translation>Happy Birthday</translation>
    </message>
    <message>
        <source>3-Flowers</source>
        <translation>Flowers</translation>
    </message>
    <message>
        <source>4-Stars</source>
        <translation>Stars</translation>
    </message>
    <message>
        <source>5-Winter</source>
        <translation>Winter</translation>
    </message>
    <message>
        <source>6-Shapes</source>
        <translation>Shapes</translation>
    </message>
    <message>
        <source>3-Surface</source>
        <translation>Surface</translation>
    </message>
    <message>
        <source>&lt;Custom&gt;...</source>
        <translation>&lt;Custom&gt;...</translation>
    </message>
</context>
<context>
    <name>Zorpa::DataView::WorkSpaceWindow</name>
    <message>
        <source>Blending Options...</source>
        <translation>Blending Options...</translation>
    </message>
    <message>
        <source>Blending Options</source>
        <translation>Blending Options</translation>
    </message>
</context>
<context>
    <name>PostSignUI</name>
    <message>
        <source>Click to choose your own picture</source>
        <translation>Click to choose your own picture</translation>
    </message>
</context>
<context>
    <name>StyleName</name>
    <message>
        <source>ModernDarkShadow</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>ModernLightShadow</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>ModernMidShadow</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>ModernStyle</source>
        <translation>Light (flat)</translation>
    </message>
    <message>
        <source>ModernGray</source>
        <translation>Grey (flat)</translation>
    </message>
    <message>
        <source>ZorpaStyle</source>
        <translation>Classic light</translation>
    </message>
    <message>
        <source>MidStyle</source>
        <translation>Classic medium</translation>
    </message>
    <message>
        <source>DarkStyle</source>
        <translation>Classic dark</translation>
    </message>
</context>
<context>
    <name>OptionsUIClass</name>
    <message>
        <source>Autorun after each changing</source>
        <translation>Run the effect after each change</translation>
    </message>
</context>
<context>
    <name>BatchUIClass</name>
    <message>
        <source>SaveAsOptions_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Save Options&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The format and the options the batch saves each picture with.</translation>
    </message>
</context>
<context>
    <name>ColorComponentClass</name>
    <message>
        <source>ColorComponent_Sliders_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color Components&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Drag a slider or type a value to change that component of the colour.</translation>
    </message>
</context>
<context>
    <name>Combiners</name>
    <message>
        <source>PassThrough_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Pass Through&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The group's layers blend with what lies below as if they were not grouped.</translation>
    </message>
    <message>
        <source>Normal_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Normal&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The layer covers what lies below; its opacity lets it show through.</translation>
    </message>
    <message>
        <source>Dissolve_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Dissolve&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Scattered pixels of the layer replace those below; the lower the opacity, the fewer.</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Darken&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Each channel keeps the darker of the layer and what lies below.</translation>
    </message>
    <message>
        <source>Multiply_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Multiply&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Multiplies the colours: the result is darker; white changes nothing.</translation>
    </message>
    <message>
        <source>ColorBurn_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color Burn&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Darkens what lies below to show the layer's colour, with more contrast.</translation>
    </message>
    <message>
        <source>LinearBurn_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Linear Burn&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Darkens what lies below by lowering its brightness; white changes nothing.</translation>
    </message>
    <message>
        <source>DarkerColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Darker Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Keeps whichever colour, the layer's or the one below, is darker as a whole.</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Lighten&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Each channel keeps the lighter of the layer and what lies below.</translation>
    </message>
    <message>
        <source>Screen_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Screen&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Multiplies the inverted colours: the result is lighter; black changes nothing.</translation>
    </message>
    <message>
        <source>ColorDodge_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color Dodge&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Lightens what lies below to show the layer's colour, with less contrast.</translation>
    </message>
    <message>
        <source>LinearDodge_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Linear Dodge (Add)&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Adds the colours: the result is lighter; black changes nothing.</translation>
    </message>
    <message>
        <source>LighterColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Lighter Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Keeps whichever colour, the layer's or the one below, is lighter as a whole.</translation>
    </message>
    <message>
        <source>Overlay_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Overlay&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Multiplies or screens depending on what lies below, keeping its highlights and shadows.</translation>
    </message>
    <message>
        <source>SoftLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Soft Light&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Darkens or lightens gently depending on the layer's colour.</translation>
    </message>
    <message>
        <source>HardLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Hard Light&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Multiplies or screens depending on the layer's colour.</translation>
    </message>
    <message>
        <source>LinearLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Linear Light&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Burns or dodges by changing the brightness, depending on the layer's colour.</translation>
    </message>
    <message>
        <source>VividLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Vivid Light&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Burns or dodges by changing the contrast, depending on the layer's colour.</translation>
    </message>
    <message>
        <source>PinLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Pin Light&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Replaces the colours depending on the layer's colour.</translation>
    </message>
    <message>
        <source>HardMix_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Hard Mix&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Pushes every channel to full or none: the result has few colours.</translation>
    </message>
    <message>
        <source>Difference_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Difference&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Subtracts the darker colour from the lighter one.</translation>
    </message>
    <message>
        <source>Exclusion_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Exclusion&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Like Difference, with less contrast.</translation>
    </message>
    <message>
        <source>Subtract_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Subtract&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Subtracts the layer's colour from what lies below.</translation>
    </message>
    <message>
        <source>Divide_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Divide&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Divides what lies below by the layer's colour.</translation>
    </message>
    <message>
        <source>Hue_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Hue&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Takes the layer's hue with the saturation and luminosity below.</translation>
    </message>
    <message>
        <source>Saturation_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Saturation&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Takes the layer's saturation with the hue and luminosity below.</translation>
    </message>
    <message>
        <source>Color_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Takes the layer's hue and saturation with the luminosity below.</translation>
    </message>
    <message>
        <source>Luminosity_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Luminosity&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Takes the layer's luminosity with the hue and saturation below.</translation>
    </message>
    <message>
        <source>LinearHeight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Linear Height&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Raises what lies below by the layer's brightness, in a straight line.</translation>
    </message>
    <message>
        <source>Height_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Height&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Raises what lies below by the layer's brightness.</translation>
    </message>
</context>
<context>
    <name>CommonText</name>
    <message>
        <source>LoadImage_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Open&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Opens a picture from a file.</translation>
    </message>
    <message>
        <source>SaveImage_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Save&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Saves the result into a file.</translation>
    </message>
    <message>
        <source>Print_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Print&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Prints the result, or writes it as a PDF when there is no printer.</translation>
    </message>
    <message>
        <source>Help_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Help&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Opens the help pages.</translation>
    </message>
    <message>
        <source>Info_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;About&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Shows the program's version and the maker's details.</translation>
    </message>
    <message>
        <source>Apply_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Apply&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Makes the result the new source picture.</translation>
    </message>
    <message>
        <source>BTN_OPTION_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Preferences&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Opens the preferences: language, style, folders and more.</translation>
    </message>
    <message>
        <source>Run_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Run&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Runs the effect with the current parameters.</translation>
    </message>
    <message>
        <source>Cancel_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Cancel&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Drops the result and shows the source picture again.</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Undo&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Takes back the last pen stroke of the Glitch mask.</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Redo&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Draws again the pen stroke of the Glitch mask taken back last.</translation>
    </message>
    <message>
        <source>BTN_BATCH_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Batch Processing&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Applies a preset to every picture of a folder.</translation>
    </message>
    <message>
        <source>BTN_SHARE_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Share&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Shares the result.</translation>
    </message>
</context>
<context>
    <name>Modules</name>
    <message>
        <source>HINT Classic</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Classic&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;A frame of one or more coloured borders around the picture.</translation>
    </message>
    <message>
        <source>HINT Pattern</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Pattern&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;A frame filled with a pattern.</translation>
    </message>
    <message>
        <source>HINT Strokes</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Strokes&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;A frame of brush strokes along the edges.</translation>
    </message>
    <message>
        <source>HINT Scratches</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Scratches&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Scratches and grain over the picture, as on old film.</translation>
    </message>
    <message>
        <source>HINT Page Curl</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Page Curl&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Curls a corner of the picture like a page.</translation>
    </message>
    <message>
        <source>HINT Squares</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Squares&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;A frame of squares that break up the edges.</translation>
    </message>
    <message>
        <source>HINT Ragged</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Ragged&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ragged, torn edges.</translation>
    </message>
    <message>
        <source>HINT Spray</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Spray&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Edges sprayed away as with an airbrush.</translation>
    </message>
    <message>
        <source>HINT Artistic</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Artistic&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Artistic edges made from a mask.</translation>
    </message>
    <message>
        <source>HINT Frost</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Frost&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Frosted edges, as on a cold window.</translation>
    </message>
    <message>
        <source>HINT Artistic Crop</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Artistic Crop&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Crops the picture to an artistic shape.</translation>
    </message>
    <message>
        <source>HINT Partout</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Partout&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;A mat around the picture, as in a picture frame.</translation>
    </message>
    <message>
        <source>HINT Vintage</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Vintage&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;An old photograph's tones, vignette and wear.</translation>
    </message>
    <message>
        <source>HINT Vova Dodivud Udazez</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Vova Dodivud Udazez&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Frames from frame packs, with places for your photographs.</translation>
    </message>
    <message>
        <source>HINT Black and White</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Black and White&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Turns the picture into black and white, with a mix of the channels.</translation>
    </message>
    <message>
        <source>HINT Shift Colors</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Shift Colors&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Shifts the picture's colours.</translation>
    </message>
    <message>
        <source>HINT Channel Mixer</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Channel Mixer&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Mixes the colour channels into new ones.</translation>
    </message>
    <message>
        <source>HINT Texture</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Texture&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Lays a texture over the picture.</translation>
    </message>
    <message>
        <source>HINT Glamour</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Glamour&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;A soft glow that smooths the skin and lights the picture.</translation>
    </message>
    <message>
        <source>HINT Two Keys</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Two Keys&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Turns the dark and the light tones into two colours.</translation>
    </message>
    <message>
        <source>HINT Halftone</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Halftone&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Prints the picture as dots, as in a newspaper.</translation>
    </message>
    <message>
        <source>HINT Stripes</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Stripes&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Stripes over the picture.</translation>
    </message>
    <message>
        <source>HINT Glitch</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Glitch&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Digital glitches: shifted rows, colour channels and noise.</translation>
    </message>
</context>
<context>
    <name>PluginUI</name>
    <message>
        <source>start_Plugin_Hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Welcome&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Open a picture (Ctrl+O or drop a file on the window), pick an effect in the list above and tune its parameters. The hint panel describes the control under the mouse pointer.</translation>
    </message>
</context>
<context>
    <name>ShapesFillUIClass</name>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Click the plate to choose the colour.</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Angle&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The direction, in degrees.</translation>
    </message>
</context>
<context>
    <name>ShapesStrokeUIClass</name>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Click the plate to choose the colour.</translation>
    </message>
</context>
<context>
    <name>Zorpa::DataView::Navigator</name>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Navigator&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Shows the whole picture; the frame marks the part in the view. Drag the frame to move the view; change the scale with the box, the slider or the buttons.</translation>
    </message>
</context>
<context>
    <name>Categories</name>
    <message>
        <source>HINT Frames</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Frames&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Effects that put a frame or edges around the picture.</translation>
    </message>
    <message>
        <source>HINT Effects</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Effects&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Effects that change the tones, colours or texture of the picture.</translation>
    </message>
</context>
<context>
    <name>ColorOverlayUIClass</name>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Click the plate to choose the colour.</translation>
    </message>
</context>
<context>
    <name>ColorStrokeUIClass</name>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Click the plate to choose the colour.</translation>
    </message>
</context>
<context>
    <name>DropShadowUIClass</name>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Click the plate to choose the colour.</translation>
    </message>
</context>
<context>
    <name>EmbossUIClass</name>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Click the plate to choose the colour.</translation>
    </message>
</context>
<context>
    <name>InnerGlowUIClass</name>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Click the plate to choose the colour.</translation>
    </message>
</context>
<context>
    <name>InnerShadowUIClass</name>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Click the plate to choose the colour.</translation>
    </message>
</context>
<context>
    <name>OuterGlowUIClass</name>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Click the plate to choose the colour.</translation>
    </message>
</context>
<context>
    <name>PhotoFilter</name>
    <message>
        <source>outlineForeground_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Filter Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Click the plate to choose the filter's colour.</translation>
    </message>
</context>
<context>
    <name>SatinUIClass</name>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Color&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Click the plate to choose the colour.</translation>
    </message>
</context>
</TS>
