<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CombinerUIClass</name>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>描画モード</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>塗りの不透明度</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>チャンネル</translation>
    </message>
    <message>
        <source>Blend If</source>
        <translation>ブレンド条件</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>このレイヤー</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>下になっているレイヤー</translation>
    </message>
</context>
<context>
    <name>EvalProgressBar</name>
    <message>
        <source>Cancel</source>
        <comment>progress bar button</comment>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Stop</source>
        <comment>progress bar button</comment>
        <translation>停止</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>&amp;Open...</source>
        <translation>開く(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>保存(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>印刷(&amp;P)...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>&amp;help...</source>
        <translation>ヘルプ(&amp;H)...</translation>
    </message>
    <message>
        <source>ZORPA web-site</source>
        <translation>ZORPA ウェブサイト</translation>
    </message>
    <message>
        <source>About ZORPA</source>
        <translation>ZORPA について</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>環境設定...</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>実行(&amp;R)</translation>
    </message>
    <message>
        <source>%1 home page...</source>
        <translation>%1 ホームページ...</translation>
    </message>
    <message>
        <source>Batch processing...</source>
        <translation>バッチ処理...</translation>
    </message>
</context>
<context>
    <name>MacMenuBar</name>
    <message>
        <source>Load preset...</source>
        <translation>プリセットを読み込む...</translation>
    </message>
    <message>
        <source>Save preset...</source>
        <translation>プリセットを保存...</translation>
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
        <translation>プリセットファイルからエフェクトのパラメーターを読み込む</translation>
    </message>
    <message>
        <source>BTN_LOAD_PRESET_HINT</source>
        <translation>現在の効果のパラメーターをプリセットファイルから読み込みます。</translation>
    </message>
    <message>
        <source>Save the current frame parameters into preset file</source>
        <translation>エフェクトのパラメーターをプリセットファイルに保存する</translation>
    </message>
    <message>
        <source>BTN_SAVE_PRESET_HINT</source>
        <translation>効果の現在のパラメーターをプリセットファイルに保存します。</translation>
    </message>
    <message>
        <source>Show Stroke</source>
        <translation>ストロークを表示</translation>
    </message>
    <message>
        <source>BTN_SHOWSTROKES_HINT</source>
        <translation>画像の上に描いたペンのストロークを表示または非表示にします。</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>実行</translation>
    </message>
    <message>
        <source>btnRun HINT</source>
        <translation>現在の効果を画像に適用します。</translation>
    </message>
    <message>
        <source>Frame Pack Manager</source>
        <translation>フレームパックマネージャー</translation>
    </message>
    <message>
        <source>Excluded Stroke</source>
        <translation>除外ストローク</translation>
    </message>
    <message>
        <source>BTN_MASK_REDPEN_HINT</source>
        <translation>マスクペン: 効果を適用しない部分を塗ります。画像を右クリックすると、ペンのサイズ、色、不透明度を設定できます。</translation>
    </message>
    <message>
        <source>Pencil Eraser</source>
        <translation>消しゴム</translation>
    </message>
    <message>
        <source>BTN_ERASETOOL_HINT</source>
        <translation>消しゴム: マスクペンのストロークを消します。画像を右クリックすると、消しゴムのサイズを設定できます。</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>前</translation>
    </message>
    <message>
        <source>After</source>
        <translation>後</translation>
    </message>
    <message>
        <source>page_Rod Combo Categories Hint</source>
        <translation>効果のグループ（フレームまたはエフェクト）を選びます。</translation>
    </message>
    <message>
        <source>page_Rod Combo Tools Hint</source>
        <translation>選んだグループの効果を選びます。</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>現在の効果のプリセットです。選ぶとそのパラメーターが適用されます。</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>現在のパラメーターを、名前を付けてプリセットとして保存します。</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>選んだプリセットを削除します。</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>選んだプリセットのパラメーターに戻します。</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>フィルター</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>ライブラリ</translation>
    </message>
    <message>
        <source>Flip Texture Vertical</source>
        <translation>テクスチャを上下反転</translation>
    </message>
    <message>
        <source>classic Flip Texture Vertical Hint</source>
        <translation>フレームのテクスチャを上下反転します。</translation>
    </message>
    <message>
        <source>Mirror Texture to Align</source>
        <translation>揃えるためにテクスチャを鏡像化</translation>
    </message>
    <message>
        <source>classic Mirror Texture to Align Hint</source>
        <translation>角で継ぎ目なくつながるようにテクスチャを鏡像にします。</translation>
    </message>
    <message>
        <source>Average Brightness</source>
        <translation>平均の明るさ</translation>
    </message>
    <message>
        <source>classic Average Brightness Hint</source>
        <translation>フレームに沿ってテクスチャの明るさをそろえます。</translation>
    </message>
    <message>
        <source>classic Rotate90 Hint</source>
        <translation>テクスチャを 90 度回転します。</translation>
    </message>
    <message>
        <source>Rotate 90°</source>
        <translation>90°回転</translation>
    </message>
    <message>
        <source>classic Panel Texture Hint</source>
        <translation>フレームのテクスチャ: ライブラリから選ぶか、画像ファイルを読み込みます。</translation>
    </message>
    <message>
        <source>classic Frame Width Hint</source>
        <translation>フレームの幅。</translation>
    </message>
    <message>
        <source>Frame Width</source>
        <translation>フレームの幅</translation>
    </message>
    <message>
        <source>classic Texture Brightness Hint</source>
        <translation>フレームのテクスチャの明るさ。</translation>
    </message>
    <message>
        <source>Texture Brightness</source>
        <translation>テクスチャの明るさ</translation>
    </message>
    <message>
        <source>classic Outer Placing Hint</source>
        <translation>フレームを画像の縁の上ではなく周りに置きます。画像が大きくなります。</translation>
    </message>
    <message>
        <source>Outer Placing</source>
        <translation>外側に配置</translation>
    </message>
    <message>
        <source>classic Scale Image to Frame Hint</source>
        <translation>画像全体がフレームの中に収まるように縮小します。</translation>
    </message>
    <message>
        <source>Scale Image to Frame</source>
        <translation>画像をフレームに合わせる</translation>
    </message>
    <message>
        <source>classic 3D Use3D Hint</source>
        <translation>フレームを面取りした立体的な見た目にします。</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>classic 3D Light Hint</source>
        <translation>面取り部分に当たる光の方向。</translation>
    </message>
    <message>
        <source>classic 3D Contrast Hint</source>
        <translation>面取り部分の光と影のコントラスト。</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>明暗差</translation>
    </message>
    <message>
        <source>classic 3D Convexity Hint</source>
        <translation>フレームの表面の丸み。</translation>
    </message>
    <message>
        <source>Surface Convexity</source>
        <translation>表面の凸み</translation>
    </message>
    <message>
        <source>classic 3D BevelWidth Hint</source>
        <translation>面取りした縁の幅。</translation>
    </message>
    <message>
        <source>Bevel Width</source>
        <translation>ベベル幅</translation>
    </message>
    <message>
        <source>page_Object Flip Texture Vertical Hint</source>
        <translation>パターンを上下反転します。</translation>
    </message>
    <message>
        <source>Flip Texture Horizontal</source>
        <translation>テクスチャを左右反転</translation>
    </message>
    <message>
        <source>page_Object Flip Texture Horizontal Hint</source>
        <translation>パターンを左右反転します。</translation>
    </message>
    <message>
        <source>Tumble Texture in Corners</source>
        <translation>角でテクスチャを回転</translation>
    </message>
    <message>
        <source>page_Object Tumble Texture in Corner Hint</source>
        <translation>角のパターンの断片を回転します。</translation>
    </message>
    <message>
        <source>Tumble Texture</source>
        <translation>テクスチャを回転</translation>
    </message>
    <message>
        <source>page_Object Tumble TextureHint</source>
        <translation>辺に沿ったパターンの断片を回転します。</translation>
    </message>
    <message>
        <source>page_Object Panel Texture Hint</source>
        <translation>フレームのパターン: ライブラリから選ぶか、画像ファイルを読み込みます。</translation>
    </message>
    <message>
        <source>page_Object Frame Width Hint</source>
        <translation>フレームの幅。</translation>
    </message>
    <message>
        <source>page_Object Texture Brightness Hint</source>
        <translation>パターンの明るさ。</translation>
    </message>
    <message>
        <source>page_Object Scale Image to Frame Hint</source>
        <translation>画像全体がフレームの中に収まるように縮小します。</translation>
    </message>
    <message>
        <source>page_Object Transparent Hint</source>
        <translation>パターンの断片の間のすき間を透明にします。</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>透明</translation>
    </message>
    <message>
        <source>page_Object Frame Color Hint</source>
        <translation>パターンの断片の間のすき間の色。</translation>
    </message>
    <message>
        <source>Frame Color</source>
        <translation>フレームの色</translation>
    </message>
    <message>
        <source>page_Object</source>
        <translation>クリックして色を選びます。</translation>
    </message>
    <message>
        <source>page_Object Random Texture Hint</source>
        <translation>パターンの断片をランダムに配置します。</translation>
    </message>
    <message>
        <source>Random Texture</source>
        <translation>ランダムなテクスチャ</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>数</translation>
    </message>
    <message>
        <source>page_Object Random Seed Hint</source>
        <translation>ランダム配置の開始値です。別の値にすると別の配置になります。</translation>
    </message>
    <message>
        <source>Random Seed</source>
        <translation>乱数シード</translation>
    </message>
    <message>
        <source>page_Stroke Frame Color Hint</source>
        <translation>筆のストロークの色。</translation>
    </message>
    <message>
        <source>page_Stroke MainColor hint</source>
        <translation>クリックしてストロークの色を選びます。</translation>
    </message>
    <message>
        <source>page_Stroke Transparent Hint</source>
        <translation>フレームを色付きではなく透明にします。</translation>
    </message>
    <message>
        <source>page_Stroke Frame Width Hint</source>
        <translation>フレームの幅。</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Width Hint</source>
        <translation>各ストロークの幅。</translation>
    </message>
    <message>
        <source>Stroke Width</source>
        <translation>ストロークの幅</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Count Hint</source>
        <translation>ストロークの数。</translation>
    </message>
    <message>
        <source>Stroke Count</source>
        <translation>ストロークの数</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Length Hint</source>
        <translation>ストロークの長さ。</translation>
    </message>
    <message>
        <source>Stroke Length</source>
        <translation>ストロークの長さ</translation>
    </message>
    <message>
        <source>page_Stroke Randon Seed Hint</source>
        <translation>ランダムなストロークの開始値です。別の値にすると別のフレームになります。</translation>
    </message>
    <message>
        <source>page_RStroke Frame Color Hint</source>
        <translation>引っかきフレームの色。</translation>
    </message>
    <message>
        <source>page_RStroke MainColor Hint</source>
        <translation>クリックしてフレームの色を選びます。</translation>
    </message>
    <message>
        <source>page_RStroke Transparent Hint</source>
        <translation>フレームを色付きではなく透明にします。</translation>
    </message>
    <message>
        <source>page_RStroke Frame Width Hint</source>
        <translation>フレームの幅。</translation>
    </message>
    <message>
        <source>page_RStroke Border Width Hint</source>
        <translation>引っかきの内側の無地の縁の幅。</translation>
    </message>
    <message>
        <source>Border Width</source>
        <translation>境界の幅</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Width hint</source>
        <translation>各引っかきの幅。</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Count Hint</source>
        <translation>引っかきの数。</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Length Hint</source>
        <translation>引っかきの長さ。</translation>
    </message>
    <message>
        <source>page_RStroke Random Seed Hint</source>
        <translation>ランダムな引っかきの開始値です。別の値にすると別のフレームになります。</translation>
    </message>
    <message>
        <source>page_Corner BackGround Color Hint</source>
        <translation>めくれたページの下に見える色。</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景色</translation>
    </message>
    <message>
        <source>page_Corner MainColorBase Hint</source>
        <translation>クリックして背景色を選びます。</translation>
    </message>
    <message>
        <source>page_Corner Transparent Hint</source>
        <translation>めくれの下の背景を透明にします。</translation>
    </message>
    <message>
        <source>page_Corner Curl Color Hint</source>
        <translation>めくれたページの裏面の色。</translation>
    </message>
    <message>
        <source>Curl Color</source>
        <translation>めくれの色</translation>
    </message>
    <message>
        <source>page_Corner cornerColorSide hint</source>
        <translation>クリックしてめくれの色を選びます。</translation>
    </message>
    <message>
        <source>page_Corner Torsion Hint</source>
        <translation>ページの巻きのきつさ。</translation>
    </message>
    <message>
        <source>Torsion</source>
        <translation>ねじれ</translation>
    </message>
    <message>
        <source>page_Corner Obliquity hint</source>
        <translation>折り線の角度。</translation>
    </message>
    <message>
        <source>Obliquity</source>
        <translation>傾き</translation>
    </message>
    <message>
        <source>page_Corner cornerSloppin hint</source>
        <translation>ドラッグしてめくれの方向と大きさを設定します。</translation>
    </message>
    <message>
        <source>page_Corner Gradient Hint</source>
        <translation>めくれの陰影の強さ。</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>グラデーション</translation>
    </message>
    <message>
        <source>page_Square Transparent Hint</source>
        <translation>四角の間のすき間を透明にします。</translation>
    </message>
    <message>
        <source>page_Square Color Gradient Hint</source>
        <translation>四角の色が画像に向かって薄れる度合い。</translation>
    </message>
    <message>
        <source>Color Gradient</source>
        <translation>カラーグラデーション</translation>
    </message>
    <message>
        <source>page_Square Outer Frame Hint</source>
        <translation>外側のフレームの四角。</translation>
    </message>
    <message>
        <source>Outer Frame</source>
        <translation>外側のフレーム</translation>
    </message>
    <message>
        <source>page_Square Square Color Hint</source>
        <translation>四角の色。</translation>
    </message>
    <message>
        <source>Square Color</source>
        <translation>四角の色</translation>
    </message>
    <message>
        <source>page_Square Main Color Hint</source>
        <translation>クリックして外側の四角の色を選びます。</translation>
    </message>
    <message>
        <source>page_Square random Colors Hint</source>
        <translation>外側の四角にランダムな色を付けます。</translation>
    </message>
    <message>
        <source>Random Colors</source>
        <translation>ランダムな色</translation>
    </message>
    <message>
        <source>page_Square Outer Frame Width Hint</source>
        <translation>外側のフレームの幅。</translation>
    </message>
    <message>
        <source>Outer Frame Width</source>
        <translation>外側のフレームの幅</translation>
    </message>
    <message>
        <source>page_Square Square Cont Hint</source>
        <translation>外側のフレームの四角の数。</translation>
    </message>
    <message>
        <source>Square Count</source>
        <translation>四角の数</translation>
    </message>
    <message>
        <source>page_Square Inner Frame Hint</source>
        <translation>内側のフレームの四角。</translation>
    </message>
    <message>
        <source>Inner Frame</source>
        <translation>内側のフレーム</translation>
    </message>
    <message>
        <source>page_Square Squarw Color Hint</source>
        <translation>内側の四角の色。</translation>
    </message>
    <message>
        <source>page_Square Random Colors hint</source>
        <translation>内側の四角にランダムな色を付けます。</translation>
    </message>
    <message>
        <source>page_Square Inner Frame Width Hint</source>
        <translation>内側のフレームの幅。</translation>
    </message>
    <message>
        <source>Inner Frame Width</source>
        <translation>内側のフレームの幅</translation>
    </message>
    <message>
        <source>page_Square Max Square Count Hint</source>
        <translation>内側のフレームの四角の最大数。</translation>
    </message>
    <message>
        <source>Max Square Count</source>
        <translation>四角の最大数</translation>
    </message>
    <message>
        <source>page_Square Random Seed</source>
        <translation>ランダムな四角の開始値です。別の値にすると別のフレームになります。</translation>
    </message>
    <message>
        <source>page_Torn Frame Color Hint</source>
        <translation>ぎざぎざフレームの色。</translation>
    </message>
    <message>
        <source>page_Torn MainColor Hint</source>
        <translation>クリックしてフレームの色を選びます。</translation>
    </message>
    <message>
        <source>page_Torn Transparent Hint</source>
        <translation>フレームを色付きではなく透明にします。</translation>
    </message>
    <message>
        <source>page_Torn Frame Width Hint</source>
        <translation>フレームの幅。</translation>
    </message>
    <message>
        <source>page_Torn Merge Level Hint</source>
        <translation>破れた縁が画像に溶け込む度合い。</translation>
    </message>
    <message>
        <source>Merge Level</source>
        <translation>融合レベル</translation>
    </message>
    <message>
        <source>page_Torn Random Seed Hint</source>
        <translation>ランダムな縁の開始値です。別の値にすると別の縁になります。</translation>
    </message>
    <message>
        <source>page_Torn EdgeColor Hint</source>
        <translation>破れた縁の線の色。</translation>
    </message>
    <message>
        <source>Edge Color</source>
        <translation>縁の色</translation>
    </message>
    <message>
        <source>page_Torn EdgeColor Apply Hint</source>
        <translation>縁の色を適用する強さ。</translation>
    </message>
    <message>
        <source>Edge Color Apply</source>
        <translation>縁の色を適用</translation>
    </message>
    <message>
        <source>page_Rod Frame Color hint</source>
        <translation>スプレーフレームの色。</translation>
    </message>
    <message>
        <source>page_Rod Main Color Hint</source>
        <translation>クリックしてスプレーの色を選びます。</translation>
    </message>
    <message>
        <source>page_Rod Transparent hint</source>
        <translation>フレームを色付きではなく透明にします。</translation>
    </message>
    <message>
        <source>page_Rod Frame Width Hint</source>
        <translation>フレームの幅。</translation>
    </message>
    <message>
        <source>page_Rod Density Hint</source>
        <translation>スプレーの密度。</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>密度</translation>
    </message>
    <message>
        <source>page_Rod Random Seed Hint</source>
        <translation>ランダムなスプレーの開始値です。別の値にすると別のフレームになります。</translation>
    </message>
    <message>
        <source>Max Size X</source>
        <translation>最大サイズ X</translation>
    </message>
    <message>
        <source>Max Size Y</source>
        <translation>最大サイズ Y</translation>
    </message>
    <message>
        <source>Reverse Stroke</source>
        <translation>ストロークを反転</translation>
    </message>
    <message>
        <source>page_Soft frame color hint</source>
        <translation>フレームの色。</translation>
    </message>
    <message>
        <source>page_Soft main color hint</source>
        <translation>クリックしてフレームの色を選びます。</translation>
    </message>
    <message>
        <source>page_Soft transparent hint</source>
        <translation>フレームを色付きではなく透明にします。</translation>
    </message>
    <message>
        <source>page_Soft frame width hint</source>
        <translation>フレームの幅。</translation>
    </message>
    <message>
        <source>page_Soft frame Type hint</source>
        <translation>アーティスティックフレームの形。</translation>
    </message>
    <message>
        <source>Frame Type</source>
        <translation>フレームの種類</translation>
    </message>
    <message>
        <source>page_Soft softTypeCombo Hint</source>
        <translation>アーティスティックフレームの形を選びます。</translation>
    </message>
    <message>
        <source>page_Soft Inverse gradient Hint</source>
        <translation>グラデーションの向きを逆にします。</translation>
    </message>
    <message>
        <source>Inverse Gradient</source>
        <translation>グラデーションを反転</translation>
    </message>
    <message>
        <source>page_Soft SubFrame Count</source>
        <translation>内側のフレームの数。</translation>
    </message>
    <message>
        <source>SubFrame Count</source>
        <translation>内枠の数</translation>
    </message>
    <message>
        <source>page_Soft Circle Radius Hint</source>
        <translation>フレームの円の半径。</translation>
    </message>
    <message>
        <source>Circle Radius</source>
        <translation>円の半径</translation>
    </message>
    <message>
        <source>iceSymmetric_HINT</source>
        <translation>向かい合う辺で霜を同じように伸ばします。</translation>
    </message>
    <message>
        <source>Symmetric</source>
        <translation>対称</translation>
    </message>
    <message>
        <source>page_Ice Frame Color Hint</source>
        <translation>氷の色。</translation>
    </message>
    <message>
        <source>Ice Color</source>
        <translation>氷の色</translation>
    </message>
    <message>
        <source>page_Ice</source>
        <translation>クリックして氷の色を選びます。</translation>
    </message>
    <message>
        <source>iceWidth_HINT</source>
        <translation>霜の縁の幅。</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Pattern_HINT</source>
        <translation>氷の模様の細かさ。</translation>
    </message>
    <message>
        <source>Ice</source>
        <translation>氷</translation>
    </message>
    <message>
        <source>Dissolving_HINT</source>
        <translation>氷が画像に溶け込む度合い。</translation>
    </message>
    <message>
        <source>Dissolving</source>
        <translation>溶け具合</translation>
    </message>
    <message>
        <source>iceDensity_HINT</source>
        <translation>氷の結晶の密度。</translation>
    </message>
    <message>
        <source>Ice Density</source>
        <translation>氷の密度</translation>
    </message>
    <message>
        <source>Voluminosity_HINT</source>
        <translation>氷に厚みを与える影の深さ。</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>影</translation>
    </message>
    <message>
        <source>Homogeneity_HINT</source>
        <translation>氷の層の均一さ。</translation>
    </message>
    <message>
        <source>Homogeneity</source>
        <translation>均一性</translation>
    </message>
    <message>
        <source>iceSeed_HINT</source>
        <translation>ランダムな氷の模様の開始値です。別の値にすると別の模様になります。</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>パターン</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>page_Blur Frame Width Hint</source>
        <translation>ぼかしフレームの幅。</translation>
    </message>
    <message>
        <source>page_Blur blurRadius Hint</source>
        <translation>フレーム内のぼかしの強さ。</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>ぼかし</translation>
    </message>
    <message>
        <source>page_Blur Frame Color Hint</source>
        <translation>ぼかしフレームに重ねる色。</translation>
    </message>
    <message>
        <source>Overlay Color</source>
        <translation>オーバーレイの色</translation>
    </message>
    <message>
        <source>page_Blur</source>
        <translation>クリックして色を選びます。</translation>
    </message>
    <message>
        <source>page_Blur Opacity Hint</source>
        <translation>重ねる色の不透明度。</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Boundary Line</source>
        <translation>境界線</translation>
    </message>
    <message>
        <source>page_Blur Line Color Hint</source>
        <translation>フレームと画像の間の線の色。</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>page_Blur Line Width Hint</source>
        <translation>境界線の幅（ピクセル）。</translation>
    </message>
    <message>
        <source>Width in pixels</source>
        <translation>幅（ピクセル）</translation>
    </message>
    <message>
        <source>page_Blur No Scale Hint</source>
        <translation>画像のサイズを保ちます。</translation>
    </message>
    <message>
        <source>No Scale</source>
        <translation>拡大縮小なし</translation>
    </message>
    <message>
        <source>page_Blur Keep Image Hint</source>
        <translation>比率を保って画像をフレームに合わせます。</translation>
    </message>
    <message>
        <source>Keep Image Ratio</source>
        <translation>画像の比率を保持</translation>
    </message>
    <message>
        <source>page_Blur Keep Border Hint</source>
        <translation>縁の比率が保たれるように画像を拡大縮小します。</translation>
    </message>
    <message>
        <source>Keep Border Ratio</source>
        <translation>境界の比率を保持</translation>
    </message>
    <message>
        <source>Inner Image Shift</source>
        <translation>内側の画像のずらし</translation>
    </message>
    <message>
        <source>page_Blur Shift Horiz Hint</source>
        <translation>内側の画像を左右に移動します。</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>page_Blur Shift Vert Hint</source>
        <translation>内側の画像を上下に移動します。</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Texture Area</source>
        <translation>テクスチャの範囲</translation>
    </message>
    <message>
        <source>page_Face Texture Scale Hint</source>
        <translation>画像上のテクスチャのサイズ。</translation>
    </message>
    <message>
        <source>Texture Scale</source>
        <translation>テクスチャの倍率</translation>
    </message>
    <message>
        <source>page_Face Texture Hint</source>
        <translation>テクスチャ: ライブラリから選ぶか、画像ファイルを読み込みます。</translation>
    </message>
    <message>
        <source>page_Face Simple Mosaic</source>
        <translation>テクスチャを並べて繰り返します。</translation>
    </message>
    <message>
        <source>Simple Mosaic</source>
        <translation>シンプルモザイク</translation>
    </message>
    <message>
        <source>page_Face Mirror Mosaic</source>
        <translation>テクスチャを鏡像にして、継ぎ目なく繰り返します。</translation>
    </message>
    <message>
        <source>Mirror Mosaic</source>
        <translation>ミラーモザイク</translation>
    </message>
    <message>
        <source>page_Face Texture Generation</source>
        <translation>選んだテクスチャから継ぎ目のないテクスチャを作ります。</translation>
    </message>
    <message>
        <source>Texture Generation</source>
        <translation>テクスチャ生成</translation>
    </message>
    <message>
        <source>Underlayer</source>
        <translation>下地</translation>
    </message>
    <message>
        <source>page_Face facePointS hint</source>
        <translation>テクスチャの凹凸に当たる光の方向。</translation>
    </message>
    <message>
        <source>page_Face Brightness Hint</source>
        <translation>下地の明るさ。</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>明るさ</translation>
    </message>
    <message>
        <source>page_Face Contrast Hint</source>
        <translation>テクスチャの凹凸のコントラスト。</translation>
    </message>
    <message>
        <source>Contrast </source>
        <translation>明暗差</translation>
    </message>
    <message>
        <source>page_Face Contrast Degree Hint</source>
        <translation>コントラストの上がり方の急さ。</translation>
    </message>
    <message>
        <source>Contrast Degree</source>
        <translation>明暗差の強さ</translation>
    </message>
    <message>
        <source>faceDistortian_2_HINT</source>
        <translation>テクスチャの凹凸が画像をゆがめる度合い。</translation>
    </message>
    <message>
        <source>Distortian</source>
        <translation>ゆがみ</translation>
    </message>
    <message>
        <source>HINT Colors</source>
        <comment>page Glamour</comment>
        <translation>グラマーの輝きの色です。クリックすると変更できます。</translation>
    </message>
    <message>
        <source>Colors</source>
        <comment>page Glamour</comment>
        <translation>色</translation>
    </message>
    <message>
        <source>Parameters</source>
        <comment>page Glamour</comment>
        <translation>パラメーター</translation>
    </message>
    <message>
        <source>HINT Threshold</source>
        <comment>page Glamour</comment>
        <translation>輝きが始まる明るさ。</translation>
    </message>
    <message>
        <source>Threshold</source>
        <comment>Portreiture</comment>
        <translation>しきい値</translation>
    </message>
    <message>
        <source>HINT Smoothness</source>
        <comment>page Glamour</comment>
        <translation>画像をなめらかにする柔らかさ。</translation>
    </message>
    <message>
        <source>Smoothness</source>
        <comment>page Glamour</comment>
        <translation>なめらかさ</translation>
    </message>
    <message>
        <source>Color Mixer</source>
        <translation>カラーミキサー</translation>
    </message>
    <message>
        <source>Color Mixer HINT</source>
        <comment>page Color Mixer</comment>
        <translation>カラーチャンネルを混ぜてグレーの画像にします。</translation>
    </message>
    <message>
        <source>Tint</source>
        <translation>色調</translation>
    </message>
    <message>
        <source>Tint HINT</source>
        <comment>page Color Mixer</comment>
        <translation>グレーの画像に重ねる色調の色相と強さ。</translation>
    </message>
    <message>
        <source>BW_PARAM_HINT</source>
        <comment>Black and White</comment>
        <translation>変換全体の強さ。</translation>
    </message>
    <message>
        <source>Param</source>
        <comment>Black and White</comment>
        <translation>パラメーター</translation>
    </message>
    <message>
        <source>Color Shifter HINT</source>
        <comment>page ColorShift</comment>
        <translation>色の範囲を選び、ドラッグして色相をずらします。</translation>
    </message>
    <message>
        <source>All Colors</source>
        <translation>すべての色</translation>
    </message>
    <message>
        <source>Saturation HINT</source>
        <comment>page ColorShift</comment>
        <translation>ずらした色の彩度。</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>彩度</translation>
    </message>
    <message>
        <source>Lightness HINT</source>
        <comment>page ColorShift</comment>
        <translation>ずらした色の明度。</translation>
    </message>
    <message>
        <source>Lightness</source>
        <translation>明度</translation>
    </message>
    <message>
        <source>Matrix Red HINT</source>
        <translation>赤チャンネルに入る各チャンネルの量。</translation>
    </message>
    <message>
        <source>Red</source>
        <comment>page Matrix</comment>
        <translation>赤</translation>
    </message>
    <message>
        <source>Matrix Green HINT</source>
        <translation>緑チャンネルに入る各チャンネルの量。</translation>
    </message>
    <message>
        <source>Green</source>
        <comment>page Matrix</comment>
        <translation>緑</translation>
    </message>
    <message>
        <source>Matrix Blue HINT</source>
        <translation>青チャンネルに入る各チャンネルの量。</translation>
    </message>
    <message>
        <source>Blue</source>
        <comment>page Matrix</comment>
        <translation>青</translation>
    </message>
    <message>
        <source>Colors</source>
        <comment>page_TwoKeys</comment>
        <translation>色</translation>
    </message>
    <message>
        <source>HINT Black</source>
        <comment>page_TwoKeys</comment>
        <translation>画像の暗い部分がなる色。</translation>
    </message>
    <message>
        <source>Black</source>
        <comment>page_TwoKeys</comment>
        <translation>黒</translation>
    </message>
    <message>
        <source>HINT White</source>
        <comment>page_TwoKeys</comment>
        <translation>画像の明るい部分がなる色。</translation>
    </message>
    <message>
        <source>White</source>
        <comment>page_TwoKeys</comment>
        <translation>白</translation>
    </message>
    <message>
        <source>Halftone_Posterize_HINT</source>
        <translation>ハーフトーンの前の階調数。</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>ポスタリゼーション</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>グリッド</translation>
    </message>
    <message>
        <source>HT_Pattern</source>
        <translation>パターン</translation>
    </message>
    <message>
        <source>Halftone_Step_HINT</source>
        <translation>網点の間隔。</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>Halftone_Size_HINT</source>
        <translation>網点のサイズ。</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Halftone_Brightness_HINT</source>
        <translation>結果の明るさ。</translation>
    </message>
    <message>
        <source>Halftone_Color_HINT</source>
        <translation>すべての網点を一つの固定色で描きます。</translation>
    </message>
    <message>
        <source>Fixed Color</source>
        <translation>固定色</translation>
    </message>
    <message>
        <source>halftoneColorPad_HINT</source>
        <translation>クリックして網点の色を選びます。</translation>
    </message>
    <message>
        <source>Partout</source>
        <translation>マット</translation>
    </message>
    <message>
        <source>partoutFrameWidth_HINT</source>
        <translation>画像の周りのマットの幅。</translation>
    </message>
    <message>
        <source>Frame Width Partout</source>
        <translation>マットの幅</translation>
    </message>
    <message>
        <source>partoutFrameColor_HINT</source>
        <translation>クリックしてマットの色を選びます。</translation>
    </message>
    <message>
        <source>partoutShearWidth_HINT</source>
        <translation>マットの斜めカットの幅。</translation>
    </message>
    <message>
        <source>Shear Width</source>
        <translation>カットの幅</translation>
    </message>
    <message>
        <source>partoutShearColor_HINT</source>
        <translation>クリックして斜めカットの色を選びます。</translation>
    </message>
    <message>
        <source>partoutShearSlope_HINT</source>
        <translation>斜めカットが外向きか内向きか。</translation>
    </message>
    <message>
        <source>Shear Slope</source>
        <translation>カットの傾き</translation>
    </message>
    <message>
        <source>Outside</source>
        <translation>外側</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>内側</translation>
    </message>
    <message>
        <source>partoutShadowPlay_HINT</source>
        <translation>カット部分の光と影の強さ。</translation>
    </message>
    <message>
        <source>Shadow Play</source>
        <translation>陰影</translation>
    </message>
    <message>
        <source>partoutSunPoint_HINT</source>
        <translation>マットに当たる光の方向。</translation>
    </message>
    <message>
        <source>partoutCornerSize_HINT</source>
        <translation>マットの窓の角を落とす大きさ。</translation>
    </message>
    <message>
        <source>Cutting Corners</source>
        <translation>角を落とす</translation>
    </message>
    <message>
        <source>partoutCornerRounded_HINT</source>
        <translation>マットの窓の角を丸めます。</translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation>丸み</translation>
    </message>
    <message>
        <source>partoutCornerFully_HINT</source>
        <translation>角を完全に丸めます。</translation>
    </message>
    <message>
        <source>Fully</source>
        <translation>完全</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>クラシック</translation>
    </message>
    <message>
        <source>partoutAddClassic_HINT</source>
        <translation>マットの周りにテクスチャ付きのクラシックフレームを加えます。</translation>
    </message>
    <message>
        <source>Add Classic Frame</source>
        <translation>クラシックフレームを追加</translation>
    </message>
    <message>
        <source>vintageFrameColor_HINT</source>
        <translation>ビネットの色。</translation>
    </message>
    <message>
        <source>Frame Color</source>
        <comment>Vintage Frame</comment>
        <translation>フレームの色</translation>
    </message>
    <message>
        <source>vintageTransparent_HINT</source>
        <translation>ビネットを色付きではなく透明にします。</translation>
    </message>
    <message>
        <source>vintageSize_HINT</source>
        <translation>ビネットのサイズ。</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>Vintage Frame</comment>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>vintageOpacity_HINT</source>
        <translation>ビネットの不透明度。</translation>
    </message>
    <message>
        <source>Opacity</source>
        <comment>Vintage Frame</comment>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>vintageShape_HINT</source>
        <translation>ビネットの形（円形から長方形まで）。</translation>
    </message>
    <message>
        <source>Shape</source>
        <comment>Vintage Frame</comment>
        <translation>形</translation>
    </message>
    <message>
        <source>vintageSmooth_HINT</source>
        <translation>ビネットが画像に溶け込む柔らかさ。</translation>
    </message>
    <message>
        <source>Smooth Transition</source>
        <comment>Vintage Frame</comment>
        <translation>なめらかな移行</translation>
    </message>
    <message>
        <source>vintageOffset_HINT</source>
        <translation>ビネットの中心を移動します。</translation>
    </message>
    <message>
        <source>stripeStripeCount_HINT</source>
        <translation>ストライプの数。</translation>
    </message>
    <message>
        <source>Stripe Count</source>
        <translation>ストライプの数</translation>
    </message>
    <message>
        <source>stripeStripeSlope_HINT</source>
        <translation>ストライプの傾き。</translation>
    </message>
    <message>
        <source>Stripe Slope</source>
        <translation>ストライプの傾き</translation>
    </message>
    <message>
        <source>stripeStripeBend_HINT</source>
        <translation>ストライプの曲がり具合。</translation>
    </message>
    <message>
        <source>Stripe Bend</source>
        <translation>ストライプの曲がり</translation>
    </message>
    <message>
        <source>stripeStartAlign_HINT</source>
        <translation>最初のストライプが始まる位置。</translation>
    </message>
    <message>
        <source>Start Stripe Align</source>
        <translation>先頭ストライプの配置</translation>
    </message>
    <message>
        <source>stripeStartWidth_HINT</source>
        <translation>最初のストライプの幅です。チェックを入れると固定されます。</translation>
    </message>
    <message>
        <source>Start Stripe Width</source>
        <translation>先頭ストライプの幅</translation>
    </message>
    <message>
        <source>stripeSplitterWidth_HINT</source>
        <translation>ストライプの間の線の幅。</translation>
    </message>
    <message>
        <source>Splitter Width</source>
        <translation>区切り線の幅</translation>
    </message>
    <message>
        <source>stripeSplitterColor_HINT</source>
        <translation>ストライプの間の線の色。</translation>
    </message>
    <message>
        <source>Splitter Color</source>
        <translation>区切り線の色</translation>
    </message>
    <message>
        <source>To Left</source>
        <translation>左側</translation>
    </message>
    <message>
        <source>stripeHueDelta_HINT</source>
        <translation>ストライプごとの色相の変化。</translation>
    </message>
    <message>
        <source>Hue (Delta)</source>
        <translation>色相（差分）</translation>
    </message>
    <message>
        <source>stripeSatDelta_HINT</source>
        <translation>ストライプごとの彩度の変化。</translation>
    </message>
    <message>
        <source>Saturation (Delta)</source>
        <translation>彩度（差分）</translation>
    </message>
    <message>
        <source>stripeLumDelta_HINT</source>
        <translation>ストライプごとの輝度の変化。</translation>
    </message>
    <message>
        <source>Luminance (Delta)</source>
        <translation>輝度（差分）</translation>
    </message>
    <message>
        <source>stripeColorize_HINT</source>
        <translation>ストライプを一色で色付けします。</translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation>色付け</translation>
    </message>
    <message>
        <source>stripeColor_HINT</source>
        <translation>クリックしてストライプの色調を選びます。</translation>
    </message>
    <message>
        <source>To Right</source>
        <translation>右側</translation>
    </message>
    <message>
        <source>RandomShape_HINT</source>
        <translation>ストライプの形にランダムな値を選びます。</translation>
    </message>
    <message>
        <source>Random Shape</source>
        <comment>Button</comment>
        <translation>ランダムな形</translation>
    </message>
    <message>
        <source>RandomColors_HINT</source>
        <translation>ストライプの色にランダムな値を選びます。</translation>
    </message>
    <message>
        <source>Random Colors</source>
        <comment>Button</comment>
        <translation>ランダムな色</translation>
    </message>
    <message>
        <source>Sundries</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>Channel Shifts</source>
        <translation>チャンネルのずらし</translation>
    </message>
    <message>
        <source>Red shift_HINT</source>
        <translation>赤チャンネルのずれ。</translation>
    </message>
    <message>
        <source>Red shift</source>
        <translation>赤のずらし</translation>
    </message>
    <message>
        <source>Green shift_HINT</source>
        <translation>緑チャンネルのずれ。</translation>
    </message>
    <message>
        <source>Green shift</source>
        <translation>緑のずらし</translation>
    </message>
    <message>
        <source>Blue shift_HINT</source>
        <translation>青チャンネルのずれ。</translation>
    </message>
    <message>
        <source>Blue shift</source>
        <translation>青のずらし</translation>
    </message>
    <message>
        <source>Interlacing</source>
        <translation>インターレース</translation>
    </message>
    <message>
        <source>Interlacing method_HINT</source>
        <translation>インターレース線の描き方。</translation>
    </message>
    <message>
        <source>Interlacing method</source>
        <translation>インターレースの方式</translation>
    </message>
    <message>
        <source>Interlacing step_HINT</source>
        <translation>インターレース線の間隔。</translation>
    </message>
    <message>
        <source>Interlacing step</source>
        <translation>インターレースの間隔</translation>
    </message>
    <message>
        <source>Interlacing contrast_HINT</source>
        <translation>インターレース線のコントラスト。</translation>
    </message>
    <message>
        <source>Interlacing contrast</source>
        <translation>インターレースのコントラスト</translation>
    </message>
    <message>
        <source>Interlacing opacity_HINT</source>
        <translation>インターレース線の不透明度。</translation>
    </message>
    <message>
        <source>Interlacing opacity</source>
        <translation>インターレースの不透明度</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>ノイズ</translation>
    </message>
    <message>
        <source>Noise opacity_HINT</source>
        <translation>ノイズの不透明度。</translation>
    </message>
    <message>
        <source>Noise opacity</source>
        <translation>ノイズの不透明度</translation>
    </message>
    <message>
        <source>Shift and Stretches</source>
        <translation>ずらしと引き伸ばし</translation>
    </message>
    <message>
        <source>Min/Max Height_HINT</source>
        <translation>ずらすブロックの最小と最大の高さ。</translation>
    </message>
    <message>
        <source>Min/Max Height</source>
        <translation>最小/最大の高さ</translation>
    </message>
    <message>
        <source>Min/Max Width_HINT</source>
        <translation>ずらすブロックの最小と最大の幅。</translation>
    </message>
    <message>
        <source>Min/Max Width</source>
        <translation>最小/最大の幅</translation>
    </message>
    <message>
        <source>Coef Shifts_HINT</source>
        <translation>ブロックのずれの強さ。</translation>
    </message>
    <message>
        <source>Coef Shifts</source>
        <translation>ずらしの係数</translation>
    </message>
    <message>
        <source>Simple Shifts Density_HINT</source>
        <translation>ずらすブロックの数。</translation>
    </message>
    <message>
        <source>Simple Shifts Density</source>
        <translation>単純なずらしの密度</translation>
    </message>
    <message>
        <source>Simple Stretches Density_HINT</source>
        <translation>引き伸ばすブロックの数。</translation>
    </message>
    <message>
        <source>Simple Stretches Density</source>
        <translation>単純な伸長の密度</translation>
    </message>
    <message>
        <source>Min/Max Stretches_HINT</source>
        <translation>ブロックの最小と最大の引き伸ばし。</translation>
    </message>
    <message>
        <source>Min/Max Stretches</source>
        <translation>最小/最大の伸長</translation>
    </message>
    <message>
        <source>Inverse Shifts Density_HINT</source>
        <translation>色を反転してずらすブロックの数。</translation>
    </message>
    <message>
        <source>Inverse Shifts Density</source>
        <translation>反転ずらしの密度</translation>
    </message>
    <message>
        <source>Inverse Image_HINT</source>
        <translation>画像全体の色を反転します。</translation>
    </message>
    <message>
        <source>Inverse Image</source>
        <translation>画像を反転</translation>
    </message>
    <message>
        <source>Random Seed_HINT</source>
        <translation>グリッチパターンの新しいランダムな開始値を選びます。</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>署名</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>現在の効果のすべてのパラメーターを既定値に戻します。</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>既定の設定に戻す</translation>
    </message>
    <message>
        <source>Pen Settings</source>
        <translation>ペンの設定</translation>
    </message>
    <message>
        <source>Pen Size_HINT</source>
        <comment>page Focus</comment>
        <translation>マスクペンのサイズ。</translation>
    </message>
    <message>
        <source>Pen Size</source>
        <translation>ペンのサイズ</translation>
    </message>
    <message>
        <source>Filled with color_HINT</source>
        <translation>マスク範囲を横の色で塗りつぶして表示します。</translation>
    </message>
    <message>
        <source>Filled with color</source>
        <translation>色で塗りつぶし</translation>
    </message>
    <message>
        <source>Chess field_HINT</source>
        <translation>マスク範囲を市松模様で表示します。</translation>
    </message>
    <message>
        <source>&quot;Chess field&quot;</source>
        <translation>「市松模様」</translation>
    </message>
    <message>
        <source>Opacity_HINT</source>
        <comment>PenParam</comment>
        <translation>画像の上に表示するマスクの不透明度。</translation>
    </message>
    <message>
        <source>Opacity</source>
        <comment>PenParam</comment>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>This mode not support by batching</source>
        <translation>このモードは一括処理に対応していません</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>お気に入り</translation>
    </message>
    <message>
        <source>Frames Packs</source>
        <translation>フレームパック</translation>
    </message>
    <message>
        <source>Clip photo by central area</source>
        <translation>写真を中央部分で切り抜く</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>選択項目を削除</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>すべて削除</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>上へ移動</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>下へ移動</translation>
    </message>
    <message>
        <source>Selected rows will be removed, are you sure ?</source>
        <translation>選択した行を削除します。よろしいですか?</translation>
    </message>
    <message>
        <source>All rows will be removed, are you sure ?</source>
        <translation>すべての行を削除します。よろしいですか?</translation>
    </message>
    <message>
        <source>User presets</source>
        <translation>ユーザープリセット</translation>
    </message>
    <message>
        <source>The batch applies the saved preset chosen here, not the unsaved changes in the window (&quot;%1&quot;): save them as a preset to apply them.</source>
        <translation>一括処理で適用されるのはここで選んだ保存済みのプリセットで、ウィンドウ上の未保存の変更 (「%1」) ではありません。変更を適用するにはプリセットとして保存してください。</translation>
    </message>
    <message>
        <source>The batch applies the saved preset chosen here.</source>
        <translation>一括処理では、ここで選んだ保存済みのプリセットが適用されます。</translation>
    </message>
    <message>
        <source>page_Holes FramePreview</source>
        <translation>写真用の窓があるパックのフレームです。帯から写真を窓にドラッグすると、そこに配置されます。</translation>
    </message>
</context>
<context>
    <name>WorkSpace</name>
    <message>
        <source>Guidelines Dialog...</source>
        <translation>ガイドのダイアログ...</translation>
    </message>
    <message>
        <source>GuidelinesDlg_HINT</source>
        <translation>ガイドを一覧表示し、位置と角度で追加、変更、削除します。</translation>
    </message>
    <message>
        <source>Guideline Delete</source>
        <translation>ガイドを削除</translation>
    </message>
    <message>
        <source>GuidelineDelete_HINT</source>
        <translation>ポインターの下のガイドを削除します。</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>ガイドを消去</translation>
    </message>
    <message>
        <source>ClearGuidelines_HINT</source>
        <translation>文書のすべてのガイドを消去します。</translation>
    </message>
    <message>
        <source>Lock Guidelines</source>
        <translation>ガイドをロック</translation>
    </message>
    <message>
        <source>LockGuidelines_HINT</source>
        <translation>ガイドをロックし、移動や削除ができないようにします。</translation>
    </message>
</context>
<context>
    <name>ZipLibrary</name>
    <message>
        <source>1-Antique</source>
        <translation>アンティーク</translation>
    </message>
    <message>
        <source>2-Wood</source>
        <translation>木</translation>
    </message>
    <message>
        <source>3-Stone</source>
        <translation>石</translation>
    </message>
    <message>
        <source>4-Ornament</source>
        <translation>装飾</translation>
    </message>
    <message>
        <source>5-Metal</source>
        <translation>金属</translation>
    </message>
    <message>
        <source>6-Festive</source>
        <translation>お祝い</translation>
    </message>
    <message>
        <source>1-Hearts</source>
        <translation>ハート</translation>
    </message>
    <message>
        <source>2-Happy Birthday</source>
        <translation>誕生日</translation>
    </message>
    <message>
        <source>3-Flowers</source>
        <translation>花</translation>
    </message>
    <message>
        <source>4-Stars</source>
        <translation>星</translation>
    </message>
    <message>
        <source>5-Winter</source>
        <translation>冬</translation>
    </message>
    <message>
        <source>6-Shapes</source>
        <translation>図形</translation>
    </message>
    <message>
        <source>3-Surface</source>
        <translation>表面</translation>
    </message>
    <message>
        <source>&lt;Custom&gt;...</source>
        <translation>&lt;カスタム&gt;...</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>見つかりません</translation>
    </message>
</context>
<context>
    <name>Zorpa::DataView::WorkSpaceWindow</name>
    <message>
        <source>Blending Options...</source>
        <translation>合成オプション...</translation>
    </message>
    <message>
        <source>Blending Options</source>
        <translation>合成オプション</translation>
    </message>
</context>
<context>
    <name>Batching</name>
    <message numerus="yes">
        <source>%n picture(s) had been written before the batch stopped.</source>
        <translation>
            <numerusform>一括処理が止まる前に %n 枚の画像が書き出されていました。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) written to %1.</source>
        <translation>
            <numerusform>%n 枚の画像を %1 に書き出しました。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... ほか %n 件</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out:</source>
        <translation>除外:</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>一括処理</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>min</source>
        <translation>分</translation>
    </message>
    <message>
        <source>day(s)</source>
        <translation>日</translation>
    </message>
    <message>
        <source>hour(s)</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Time remain</source>
        <translation>残り時間</translation>
    </message>
    <message>
        <source>the effect left it as it was</source>
        <translation>効果を適用しても変化がありませんでした</translation>
    </message>
    <message>
        <source>Invalid source folder name</source>
        <translation>元フォルダー名が無効です</translation>
    </message>
    <message>
        <source>Invalid target folder name</source>
        <translation>保存先フォルダー名が無効です</translation>
    </message>
    <message>
        <source>Scanning of folders</source>
        <translation>フォルダーを走査中</translation>
    </message>
    <message>
        <source>not a picture of a type the program reads</source>
        <translation>このプログラムが読み込める種類の画像ではありません</translation>
    </message>
    <message>
        <source>There are no files of supported types</source>
        <translation>対応する種類のファイルがありません</translation>
    </message>
    <message>
        <source>Error saving to file</source>
        <translation>ファイルへの保存中にエラーが発生しました</translation>
    </message>
    <message>
        <source>Cannot create folder</source>
        <translation>フォルダーを作成できません</translation>
    </message>
    <message>
        <source>Processing %1 of %2</source>
        <translation>%2 件中 %1 件目を処理中</translation>
    </message>
    <message>
        <source>Error loading from file</source>
        <translation>ファイルの読み込み中にエラーが発生しました</translation>
    </message>
    <message>
        <source>Error applying a filter</source>
        <translation>フィルターの適用中にエラーが発生しました</translation>
    </message>
</context>
<context>
    <name>TVelmoriaActionSet</name>
    <message>
        <source>The help cannot be opened: no program on this computer opens
%1</source>
        <translation>ヘルプを開けません。このコンピューターには次を開くプログラムがありません:
%1</translation>
    </message>
</context>
<context>
    <name>ZorpaApplication</name>
    <message>
        <source>This file does not exist:</source>
        <translation>このファイルは存在しません:</translation>
    </message>
    <message>
        <source>These files do not exist:</source>
        <translation>これらのファイルは存在しません:</translation>
    </message>
</context>
<context>
    <name>PluginUI</name>
    <message>
        <source>The file does not exist.</source>
        <translation>ファイルが存在しません。</translation>
    </message>
    <message>
        <source>This is a folder, not a picture.</source>
        <translation>これは画像ではなくフォルダーです。</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>ファイルを読み込めません: %1</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>ファイルが空です。</translation>
    </message>
    <message>
        <source>PDF documents are written by the program, not read.</source>
        <translation>このプログラムは PDF 文書を書き出しますが、読み込みはしません。</translation>
    </message>
    <message>
        <source>The file is damaged or incomplete.</source>
        <translation>ファイルが破損しているか、不完全です。</translation>
    </message>
    <message>
        <source>Reader's report: %1</source>
        <translation>読み込み処理の報告: %1</translation>
    </message>
    <message>
        <source>It is not a picture of a type the program reads.</source>
        <translation>このプログラムが読み込める種類の画像ではありません。</translation>
    </message>
    <message>
        <source>%1 cannot be opened (in %2).</source>
        <translation>%1 を開けません（%2 内）。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Overwrite this preset?</source>
        <translation>このプリセットを上書きしますか?</translation>
    </message>
    <message>
        <source>Delete this preset?</source>
        <translation>このプリセットを削除しますか?</translation>
    </message>
    <message>
        <source>Do you use result as source image?</source>
        <translation>結果を元画像として使用しますか?</translation>
    </message>
    <message>
        <source>Presets (*.arts *.frame)</source>
        <translation>プリセット (*.arts *.frame)</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Not found pack file</source>
        <translation>パックファイルが見つかりません</translation>
    </message>
    <message>
        <source>Not open pack archive</source>
        <translation>パックのアーカイブを開けません</translation>
    </message>
    <message>
        <source>Not found custom frame file</source>
        <translation>カスタムフレームのファイルが見つかりません</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>How the source and the result are shown</source>
        <translation>元画像と結果の表示方法</translation>
    </message>
    <message>
        <source>%1 is damaged: its data ends before the picture does. What could be read is shown; the rest of the picture is made up (grey or coarse). Save the result under another name to keep the file as it is.</source>
        <translation>%1 は破損しています: 画像の途中でデータが終わっています。読み取れた部分を表示し、残りは補われています (灰色または粗い画像)。ファイルをそのまま残すには、結果を別の名前で保存してください。</translation>
    </message>
    <message>
        <source>%1 opened damaged, with part of the picture made up. Replace the file with this result?</source>
        <translation>%1 は破損した状態で開かれ、画像の一部が補われています。このファイルをこの結果で置き換えますか?</translation>
    </message>
    <message>
        <source>The layers of %1 cannot be kept under the result (the effect changed the picture's size, place or colour model): the file will hold the result as one flat picture.</source>
        <translation>%1 のレイヤーを結果の下に残すことはできません (効果によって画像のサイズ、位置、カラーモデルが変わりました)。ファイルには結果が 1 枚の統合画像として保存されます。</translation>
    </message>
    <message>
        <source>Save anyway?</source>
        <translation>それでも保存しますか?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>start_Plugin_Hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;ようこそ&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;画像を開き (Ctrl+O またはファイルをウィンドウにドロップ)、上の一覧から効果を選んでパラメーターを調整します。ヒントパネルには、マウスポインターの下にある項目の説明が表示されます。</translation>
    </message>
    <message>
        <source>%1 holds saved selections that the picture in the window does not: %2. A save keeps them only where it keeps the file's layers, in the program's own documents.</source>
        <translation>%1 には、ウィンドウの画像にはない保存済みの選択範囲があります: %2。選択範囲は、ファイルのレイヤーが保持されるこのプログラム独自の文書に保存したときだけ残ります。</translation>
    </message>
    <message>
        <source>This is a pipe, device or socket, not a picture.</source>
        <translation>これは画像ではなく、パイプ、デバイスまたはソケットです。</translation>
    </message>
    <message>
        <source>One view</source>
        <translation>単一表示</translation>
    </message>
    <message>
        <source>Tabs</source>
        <translation>タブ</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>左右に並べる</translation>
    </message>
    <message>
        <source>Above and below</source>
        <translation>上下に並べる</translation>
    </message>
    <message>
        <source>Saved selections the file does not keep: %1</source>
        <translation>ファイルに保持されない保存済みの選択範囲: %1</translation>
    </message>
    <message>
        <source>clip paths</source>
        <translation>クリッピングパス</translation>
    </message>
    <message>
        <source>masks</source>
        <translation>マスク</translation>
    </message>
    <message>
        <source>filters</source>
        <translation>フィルター</translation>
    </message>
    <message>
        <source>pattern fills</source>
        <translation>パターン塗り</translation>
    </message>
    <message>
        <source>markers</source>
        <translation>マーカー</translation>
    </message>
    <message>
        <source>dashed strokes</source>
        <translation>破線の線</translation>
    </message>
    <message>
        <source>focal points of radial gradients</source>
        <translation>円形グラデーションの焦点</translation>
    </message>
    <message>
        <source>gradients that repeat or reflect (spread methods)</source>
        <translation>繰り返しまたは反射するグラデーション (spread method)</translation>
    </message>
    <message>
        <source>%1 holds parts that the program does not draw: %2. The picture differs from what other programs show there, and a save keeps it as it is shown here.</source>
        <translation>%1 には、このプログラムが描画しない部分があります: %2。画像は他のプログラムでの表示とは異なり、保存するとここで表示されているとおりに保存されます。</translation>
    </message>
    <message>
        <source>Paths the file does not keep: %1</source>
        <translation>ファイルに保持されないパス: %1</translation>
    </message>
    <message>
        <source>%1 holds paths that the picture in the window does not: %2. A save keeps them only where it keeps the file's layers, in the program's own documents and in PSD and PSB files.</source>
        <translation>%1 には、ウィンドウの画像にないパスがあります: %2。保存でこれらが保持されるのは、ファイルのレイヤーを保持する場合、つまりプログラム独自のドキュメントと PSD・PSB ファイルだけです。</translation>
    </message>
    <message>
        <source>%1 is damaged: its data ends after the picture shown, which is whole, and a later page or the transparency mask that followed it is lost. Save the result under another name to keep the file as it is.</source>
        <translation>%1 は破損しています: 表示した画像は完全ですが、その後でデータが終わっており、後続のページまたは透明マスクが失われています。ファイルをそのまま残すには、結果を別の名前で保存してください。</translation>
    </message>
    <message>
        <source>%1 opened damaged: its picture is whole, but a later page or the transparency mask is lost, and the result keeps only the picture. Replace the file with this result?</source>
        <translation>%1 は破損した状態で開かれました: 画像は完全ですが、後続のページまたは透明マスクが失われており、結果には画像だけが残ります。このファイルをこの結果で置き換えますか?</translation>
    </message>
    <message>
        <source>%1 links to pictures that were not read: %2. Only PNG and JPEG files in the SVG file's folder or below it are read (no absolute paths, network addresses, pipes or devices); the picture lacks them, and a save does not keep them.</source>
        <translation>%1 は読み込まれなかった画像にリンクしています: %2。読み込むのは SVG ファイルのフォルダーとその下にある PNG と JPEG のファイルだけです（絶対パス、ネットワークアドレス、パイプ、デバイスは読み込みません）。画像にはそれらが含まれず、保存しても残りません。</translation>
    </message>
    <message>
        <source>Printed into the PDF file %1.</source>
        <translation>PDF ファイル %1 に印刷しました。</translation>
    </message>
    <message>
        <source>Nothing was printed: %1 could not be written.</source>
        <translation>何も印刷されませんでした。%1 を書き込めませんでした。</translation>
    </message>
    <message>
        <source>The print job went to the spooler of %1.</source>
        <translation>印刷ジョブを %1 のスプーラーに送りました。</translation>
    </message>
    <message>
        <source>The spooler of %1 refused the print job: nothing was printed.</source>
        <translation>%1 のスプーラーが印刷ジョブを拒否しました。何も印刷されませんでした。</translation>
    </message>
</context>
<context>
    <name>BatchUIClass</name>
    <message>
        <source>Original Format</source>
        <translation>元の形式</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Invalid source folder name</source>
        <translation>元フォルダー名が無効です</translation>
    </message>
    <message>
        <source>Invalid target folder name</source>
        <translation>保存先フォルダー名が無効です</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>バッチ処理</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <source>Source Folder</source>
        <translation>元フォルダー</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Recursive scanning of folders</source>
        <translation>サブフォルダーも検索</translation>
    </message>
    <message>
        <source>Target Folder</source>
        <translation>保存先フォルダー</translation>
    </message>
    <message>
        <source>Target Filename</source>
        <translation>保存ファイル名</translation>
    </message>
    <message>
        <source>Original filename</source>
        <translation>元のファイル名</translation>
    </message>
    <message>
        <source>Add suffix</source>
        <translation>接尾辞を追加</translation>
    </message>
    <message>
        <source>New name (with numbering)</source>
        <translation>新しい名前 (連番付き)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>保存形式</translation>
    </message>
    <message>
        <source>For RAW</source>
        <translation>RAW 用</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>SaveAsOptions_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;保存オプション&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;一括処理で各画像を保存するときの形式とオプションです。</translation>
    </message>
</context>
<context>
    <name>Adjustment_LUT3D</name>
    <message>
        <source>3D LUTs</source>
        <translation>3D LUT</translation>
    </message>
    <message>
        <source>Hald images</source>
        <translation>Hald 画像</translation>
    </message>
</context>
<context>
    <name>DocumentFilters</name>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Empty LUT</source>
        <translation>空の LUT</translation>
    </message>
    <message>
        <source>Import LUT</source>
        <translation>LUT を読み込み</translation>
    </message>
    <message>
        <source>3D LUT &quot;%1&quot;
already exist, override ?</source>
        <translation>3D LUT「%1」は
すでに存在します。上書きしますか?</translation>
    </message>
    <message>
        <source>Error copy the LUT file to:
&quot;%1&quot;</source>
        <translation>LUT ファイルのコピーに失敗しました:
「%1」</translation>
    </message>
    <message>
        <source>Export LUT</source>
        <translation>LUT を書き出し</translation>
    </message>
    <message>
        <source>Delete the 3D LUT &quot;%1&quot;?</source>
        <translation>3D LUT「%1」を削除しますか?</translation>
    </message>
    <message>
        <source>Save custom preset</source>
        <translation>カスタムプリセットを保存</translation>
    </message>
    <message>
        <source>Delete custom preset</source>
        <translation>カスタムプリセットを削除</translation>
    </message>
    <message>
        <source>Cancel save custom preset</source>
        <translation>カスタムプリセットの保存を取り消す</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; reservied</source>
        <translation>プリセット名「%1」は予約されています</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; already exist, override ?</source>
        <translation>プリセット名「%1」はすでに存在します。上書きしますか?</translation>
    </message>
    <message>
        <source>Preset already exist</source>
        <translation>プリセットはすでにあります</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a LUT file: it is %2</source>
        <translation>「%1」は LUT ファイルではありません: %2 です</translation>
    </message>
    <message>
        <source>Incompatible Color Space</source>
        <translation>互換性のないカラースペースです</translation>
    </message>
    <message>
        <source>The presets file is designed for another effect</source>
        <translation>このプリセットファイルは別の効果用です</translation>
    </message>
</context>
<context>
    <name>Presets</name>
    <message>
        <source>presets</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>プリセットを書き出し</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>プリセットを読み込み</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Unsupported filter type</source>
        <translation>対応していないフィルターの種類です</translation>
    </message>
    <message>
        <source>Setting error of preset mode</source>
        <translation>プリセットモードの設定エラー</translation>
    </message>
    <message>
        <source>Error opening frame library</source>
        <translation>フレームライブラリを開く際にエラーが発生しました</translation>
    </message>
    <message>
        <source>Source image load error</source>
        <translation>元画像の読み込みエラー</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>ホストアプリケーションへの画像データの書き戻しエラー</translation>
    </message>
    <message>
        <source>Error opening FramePack0.zip file</source>
        <translation>FramePack0.zip ファイルを開く際にエラーが発生しました</translation>
    </message>
    <message>
        <source>You can not use this picture as a frame. There are no transparent pixels.
The frame must include a transparent area.</source>
        <translation>この画像はフレームとして使えません。透明なピクセルがありません。
フレームには透明な部分が必要です。</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Unload overlay image</source>
        <translation>重ねた画像を外す</translation>
    </message>
    <message>
        <source>Unable load file '%1'</source>
        <translation>ファイル「%1」を読み込めません</translation>
    </message>
    <message>
        <source>page_Holes imageListView HINT</source>
        <translation>フレームの窓に入れる写真です。写真をフレームの窓にドラッグしてください。</translation>
    </message>
</context>
<context>
    <name>QuitDialog</name>
    <message>
        <source>Do you want to save the changes?</source>
        <translation>変更を保存しますか?</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>注意</translation>
    </message>
    <message>
        <source>&amp;Don't save</source>
        <translation>保存しない(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Do you want to save the changes to %1?</source>
        <translation>%1 への変更を保存しますか?</translation>
    </message>
    <message>
        <source>&amp;Don't apply</source>
        <translation>適用しない(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>適用(&amp;A)</translation>
    </message>
    <message>
        <source>Do you want to apply the changes?</source>
        <translation>変更を適用しますか?</translation>
    </message>
    <message>
        <source>Do you want to apply the changes to %1?</source>
        <translation>%1 に変更を適用しますか?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>Velmoria</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Interrupt image processing?</source>
        <translation>画像処理を中断しますか?</translation>
    </message>
    <message>
        <source>Select image with transparent area</source>
        <translation>透明な部分のある画像を選択</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG 画像 (*.png)</translation>
    </message>
    <message>
        <source>Texture will be clean, you certain?</source>
        <translation>テクスチャを消去します。よろしいですか?</translation>
    </message>
    <message>
        <source>Image not have alpha channel</source>
        <translation>画像にアルファチャンネルがありません</translation>
    </message>
    <message>
        <source>There is no memory for filter work</source>
        <translation>エフェクトに必要なメモリがありません</translation>
    </message>
    <message>
        <source>Empty texture inadmissibly</source>
        <translation>空のテクスチャは使用できません</translation>
    </message>
    <message>
        <source>Unnamed image, select texture again</source>
        <translation>名前のない画像です。テクスチャを選び直してください</translation>
    </message>
    <message>
        <source>Unable load texture image</source>
        <translation>テクスチャ画像を読み込めません</translation>
    </message>
    <message>
        <source>Incomplete color space</source>
        <translation>不完全な色空間</translation>
    </message>
    <message>
        <source>Image already is pure gray</source>
        <translation>画像はすでにグレーのみです</translation>
    </message>
    <message>
        <source>Transparency is locked on this layer. You can use color.
Or back to the editor and unlock transparency / duplicate the layer.</source>
        <translation>このレイヤーは透明部分がロックされています。色は使用できます。
またはエディターに戻り、透明部分のロックを解除するかレイヤーを複製してください。</translation>
    </message>
    <message>
        <source>Velmoria preset</source>
        <translation>Velmoria プリセット</translation>
    </message>
    <message>
        <source>Load parameters from</source>
        <translation>パラメーターの読み込み元</translation>
    </message>
    <message>
        <source>Save current parameters as</source>
        <translation>現在のパラメーターを次の名前で保存</translation>
    </message>
</context>
<context>
    <name>PresetsDialogUIClass</name>
    <message>
        <source>User presets</source>
        <translation>ユーザープリセット</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>書き出し</translation>
    </message>
    <message>
        <source>Import presets</source>
        <translation>プリセットを読み込み</translation>
    </message>
    <message>
        <source>Export presets</source>
        <translation>プリセットを書き出し</translation>
    </message>
</context>
<context>
    <name>ACCOptionsDlg</name>
    <message>
        <source>Auto Color Correction Options</source>
        <translation>自動色補正のオプション</translation>
    </message>
    <message>
        <source>Algorithms</source>
        <translation>アルゴリズム</translation>
    </message>
    <message>
        <source>Enhance Monochromatic Contrast</source>
        <translation>モノクロのコントラストを強調</translation>
    </message>
    <message>
        <source>Enhance Per Channel Contrast</source>
        <translation>チャンネルごとにコントラストを強調</translation>
    </message>
    <message>
        <source>Target Colors &amp;&amp; Clipping</source>
        <translation>ターゲットカラーとクリッピング</translation>
    </message>
    <message>
        <source>Shadows clip</source>
        <translation>シャドウのクリップ</translation>
    </message>
    <message>
        <source>Highlights clip</source>
        <translation>ハイライトのクリップ</translation>
    </message>
    <message>
        <source>Save as defaults</source>
        <translation>デフォルトとして保存</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>デフォルトに戻す</translation>
    </message>
</context>
<context>
    <name>CTX:PresetsVelmoria</name>
    <message>
        <source>Almond</source>
        <translation>アーモンド</translation>
    </message>
    <message>
        <source>Black Strokes</source>
        <translation>黒いストローク</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>雲</translation>
    </message>
    <message>
        <source>Double Frame</source>
        <translation>二重フレーム</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>ガラス</translation>
    </message>
    <message>
        <source>Glaze</source>
        <translation>釉薬</translation>
    </message>
    <message>
        <source>Gold Frame</source>
        <translation>金のフレーム</translation>
    </message>
    <message>
        <source>Harmony</source>
        <translation>ハーモニー</translation>
    </message>
    <message>
        <source>Memory Book</source>
        <translation>思い出の本</translation>
    </message>
    <message>
        <source>Postcard</source>
        <translation>ポストカード</translation>
    </message>
    <message>
        <source>Retro Style</source>
        <translation>レトロスタイル</translation>
    </message>
    <message>
        <source>Silver Frame</source>
        <translation>銀のフレーム</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>ヴィンテージ</translation>
    </message>
    <message>
        <source>B&amp;W Photo</source>
        <translation>白黒写真</translation>
    </message>
    <message>
        <source>B&amp;W Bright</source>
        <translation>白黒（明るい）</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>セピア</translation>
    </message>
    <message>
        <source>Sepia Light</source>
        <translation>ライトセピア</translation>
    </message>
    <message>
        <source>Warm</source>
        <translation>暖色</translation>
    </message>
    <message>
        <source>Restrained Color</source>
        <translation>控えめな色</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Apple Green</source>
        <translation>アップルグリーン</translation>
    </message>
    <message>
        <source>Baroque</source>
        <translation>バロック</translation>
    </message>
    <message>
        <source>Bohemian</source>
        <translation>ボヘミアン</translation>
    </message>
    <message>
        <source>Calamondin</source>
        <translation>カラマンシー</translation>
    </message>
    <message>
        <source>Dark Green</source>
        <translation>ダークグリーン</translation>
    </message>
    <message>
        <source>Easter</source>
        <translation>イースター</translation>
    </message>
    <message>
        <source>Flower Garland</source>
        <translation>花飾り</translation>
    </message>
    <message>
        <source>Forget-Me-Not</source>
        <translation>勿忘草</translation>
    </message>
    <message>
        <source>Geometric</source>
        <translation>幾何学模様</translation>
    </message>
    <message>
        <source>Gothic</source>
        <translation>ゴシック</translation>
    </message>
    <message>
        <source>Gray Alder Wood</source>
        <translation>ハンノキ材</translation>
    </message>
    <message>
        <source>Gray Brick</source>
        <translation>グレーのレンガ</translation>
    </message>
    <message>
        <source>Holly</source>
        <translation>ヒイラギ</translation>
    </message>
    <message>
        <source>Jingle Bells</source>
        <translation>ジングルベル</translation>
    </message>
    <message>
        <source>Jungle</source>
        <translation>ジャングル</translation>
    </message>
    <message>
        <source>Lemon Chiffon</source>
        <translation>レモンシフォン</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>手紙</translation>
    </message>
    <message>
        <source>Luxury</source>
        <translation>ラグジュアリー</translation>
    </message>
    <message>
        <source>Moss Green</source>
        <translation>モスグリーン</translation>
    </message>
    <message>
        <source>Pumpkins</source>
        <translation>カボチャ</translation>
    </message>
    <message>
        <source>Shabby Chic</source>
        <translation>シャビーシック</translation>
    </message>
    <message>
        <source>Simple Elegance</source>
        <translation>シンプルエレガンス</translation>
    </message>
    <message>
        <source>Snowflakes</source>
        <translation>雪の結晶</translation>
    </message>
    <message>
        <source>Xmas</source>
        <translation>クリスマス</translation>
    </message>
    <message>
        <source>Black Frame</source>
        <translation>黒いフレーム</translation>
    </message>
    <message>
        <source>Blackberry</source>
        <translation>ブラックベリー</translation>
    </message>
    <message>
        <source>Chief</source>
        <translation>チーフ</translation>
    </message>
    <message>
        <source>Cotton Candy</source>
        <translation>綿あめ</translation>
    </message>
    <message>
        <source>Duplex</source>
        <translation>デュプレックス</translation>
    </message>
    <message>
        <source>Elegant</source>
        <translation>エレガント</translation>
    </message>
    <message>
        <source>Garnet</source>
        <translation>ガーネット</translation>
    </message>
    <message>
        <source>Honeydew</source>
        <translation>ハニーデュー</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>ライム</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>真夜中</translation>
    </message>
    <message>
        <source>Misty</source>
        <translation>霧</translation>
    </message>
    <message>
        <source>Right Shift</source>
        <translation>右寄せ</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>影</translation>
    </message>
    <message>
        <source>Wide Frame</source>
        <translation>幅広フレーム</translation>
    </message>
    <message>
        <source>Amethyst</source>
        <translation>アメジスト</translation>
    </message>
    <message>
        <source>Cold Night</source>
        <translation>寒い夜</translation>
    </message>
    <message>
        <source>Ice Cream</source>
        <translation>アイスクリーム</translation>
    </message>
    <message>
        <source>Ice Flowers</source>
        <translation>氷の花</translation>
    </message>
    <message>
        <source>Rime</source>
        <translation>霧氷</translation>
    </message>
    <message>
        <source>Salt &amp; Pepper</source>
        <translation>ごま塩</translation>
    </message>
    <message>
        <source>Sand Blast</source>
        <translation>サンドブラスト</translation>
    </message>
    <message>
        <source>Snowstorm</source>
        <translation>吹雪</translation>
    </message>
    <message>
        <source>Intense</source>
        <translation>強め</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>ナチュラル</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>ローズ</translation>
    </message>
    <message>
        <source>B&amp;W</source>
        <translation>白黒</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>黒</translation>
    </message>
    <message>
        <source>Blue Lines</source>
        <translation>青い線</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>茶色</translation>
    </message>
    <message>
        <source>Color Halftone</source>
        <translation>カラーハーフトーン</translation>
    </message>
    <message>
        <source>Comic Lines</source>
        <translation>コミックライン</translation>
    </message>
    <message>
        <source>Cross-Stitch</source>
        <translation>クロスステッチ</translation>
    </message>
    <message>
        <source>Dash</source>
        <translation>ダッシュ</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>ドット</translation>
    </message>
    <message>
        <source>Gross BW</source>
        <translation>粗い白黒</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>モノクローム</translation>
    </message>
    <message>
        <source>Orange Dots</source>
        <translation>オレンジのドット</translation>
    </message>
    <message>
        <source>Pink Disco</source>
        <translation>ピンクディスコ</translation>
    </message>
    <message>
        <source>Pixel Art</source>
        <translation>ピクセルアート</translation>
    </message>
    <message>
        <source>Pop Art</source>
        <translation>ポップアート</translation>
    </message>
    <message>
        <source>Strips</source>
        <translation>ストライプ</translation>
    </message>
    <message>
        <source>BW</source>
        <translation>白黒</translation>
    </message>
    <message>
        <source>BW Contrast</source>
        <translation>白黒（高コントラスト）</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>暗め</translation>
    </message>
    <message>
        <source>Inverse</source>
        <translation>反転</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>明るめ</translation>
    </message>
    <message>
        <source>More Blue</source>
        <translation>青を強く</translation>
    </message>
    <message>
        <source>More Green</source>
        <translation>緑を強く</translation>
    </message>
    <message>
        <source>More Red</source>
        <translation>赤を強く</translation>
    </message>
    <message>
        <source>Black Reverse</source>
        <translation>黒い裏面</translation>
    </message>
    <message>
        <source>Bottom Curl</source>
        <translation>下からめくれ</translation>
    </message>
    <message>
        <source>Bronze Reverse</source>
        <translation>ブロンズの裏面</translation>
    </message>
    <message>
        <source>Celadon Background</source>
        <translation>青磁色の背景</translation>
    </message>
    <message>
        <source>Dark Lavender Background</source>
        <translation>ダークラベンダーの背景</translation>
    </message>
    <message>
        <source>Gold Reverse</source>
        <translation>金の裏面</translation>
    </message>
    <message>
        <source>Left Curl</source>
        <translation>左からめくれ</translation>
    </message>
    <message>
        <source>Rouleau</source>
        <translation>ロール</translation>
    </message>
    <message>
        <source>Silver Reverse</source>
        <translation>銀の裏面</translation>
    </message>
    <message>
        <source>Slight Curl</source>
        <translation>軽いめくれ</translation>
    </message>
    <message>
        <source>Christmas</source>
        <translation>クリスマス</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>クラシック</translation>
    </message>
    <message>
        <source>Darkwood</source>
        <translation>ダークウッド</translation>
    </message>
    <message>
        <source>Eggplant</source>
        <translation>ナス紺</translation>
    </message>
    <message>
        <source>Fandango</source>
        <translation>ファンダンゴ</translation>
    </message>
    <message>
        <source>Flirt</source>
        <translation>フラート</translation>
    </message>
    <message>
        <source>Gold Gigger</source>
        <translation>ゴールドの輝き</translation>
    </message>
    <message>
        <source>Graphite</source>
        <translation>グラファイト</translation>
    </message>
    <message>
        <source>Happy New Year</source>
        <translation>あけましておめでとう</translation>
    </message>
    <message>
        <source>Harvest</source>
        <translation>収穫</translation>
    </message>
    <message>
        <source>Heliotrope</source>
        <translation>ヘリオトロープ</translation>
    </message>
    <message>
        <source>High-Tech</source>
        <translation>ハイテク</translation>
    </message>
    <message>
        <source>Ivory</source>
        <translation>アイボリー</translation>
    </message>
    <message>
        <source>Old School</source>
        <translation>オールドスクール</translation>
    </message>
    <message>
        <source>Oval</source>
        <translation>楕円</translation>
    </message>
    <message>
        <source>Peach</source>
        <translation>ピーチ</translation>
    </message>
    <message>
        <source>Photo Album</source>
        <translation>フォトアルバム</translation>
    </message>
    <message>
        <source>Platinum</source>
        <translation>プラチナ</translation>
    </message>
    <message>
        <source>Provence</source>
        <translation>プロヴァンス</translation>
    </message>
    <message>
        <source>Quartz</source>
        <translation>クォーツ</translation>
    </message>
    <message>
        <source>Romantic</source>
        <translation>ロマンチック</translation>
    </message>
    <message>
        <source>Sacrament</source>
        <translation>聖礼典</translation>
    </message>
    <message>
        <source>White Chocolate</source>
        <translation>ホワイトチョコレート</translation>
    </message>
    <message>
        <source>Winter Forest</source>
        <translation>冬の森</translation>
    </message>
    <message>
        <source>B-Day</source>
        <translation>誕生日</translation>
    </message>
    <message>
        <source>Camomile</source>
        <translation>カモミール</translation>
    </message>
    <message>
        <source>Сelebration</source>
        <translation>お祝い</translation>
    </message>
    <message>
        <source>Christmas Balls</source>
        <translation>クリスマスボール</translation>
    </message>
    <message>
        <source>Coffee Time</source>
        <translation>コーヒータイム</translation>
    </message>
    <message>
        <source>Comics</source>
        <translation>コミック</translation>
    </message>
    <message>
        <source>Cupid's-Delight</source>
        <translation>キューピッドの喜び</translation>
    </message>
    <message>
        <source>Flowers</source>
        <translation>花</translation>
    </message>
    <message>
        <source>Green </source>
        <translation>緑</translation>
    </message>
    <message>
        <source>Hall of Fame</source>
        <translation>殿堂</translation>
    </message>
    <message>
        <source>Holiday Rush</source>
        <translation>ホリデーラッシュ</translation>
    </message>
    <message>
        <source>Little Princess</source>
        <translation>小さなお姫様</translation>
    </message>
    <message>
        <source>Love Letter</source>
        <translation>ラブレター</translation>
    </message>
    <message>
        <source>Merry Xmas</source>
        <translation>メリークリスマス</translation>
    </message>
    <message>
        <source>Ornamental</source>
        <translation>装飾模様</translation>
    </message>
    <message>
        <source>Plants</source>
        <translation>植物</translation>
    </message>
    <message>
        <source>Spring</source>
        <translation>春</translation>
    </message>
    <message>
        <source>Starry Sky</source>
        <translation>星空</translation>
    </message>
    <message>
        <source>Stellar </source>
        <translation>星々</translation>
    </message>
    <message>
        <source>Strawberry</source>
        <translation>イチゴ</translation>
    </message>
    <message>
        <source>Sunny Day</source>
        <translation>晴れた日</translation>
    </message>
    <message>
        <source>Sweet Couple </source>
        <translation>仲良しカップル</translation>
    </message>
    <message>
        <source>Trick or Treat</source>
        <translation>トリック・オア・トリート</translation>
    </message>
    <message>
        <source>Valentine</source>
        <translation>バレンタイン</translation>
    </message>
    <message>
        <source>Vitrage</source>
        <translation>ステンドグラス</translation>
    </message>
    <message>
        <source>Witchcraft</source>
        <translation>魔法</translation>
    </message>
    <message>
        <source>Xmas Cheer</source>
        <translation>クリスマスの喜び</translation>
    </message>
    <message>
        <source>Yellow Shapes</source>
        <translation>黄色い図形</translation>
    </message>
    <message>
        <source>Black Coffee</source>
        <translation>ブラックコーヒー</translation>
    </message>
    <message>
        <source>Black Mirror</source>
        <translation>黒い鏡</translation>
    </message>
    <message>
        <source>Black Rags</source>
        <translation>黒いぼろ布</translation>
    </message>
    <message>
        <source>Caribbean</source>
        <translation>カリブ</translation>
    </message>
    <message>
        <source>Flour</source>
        <translation>小麦粉</translation>
    </message>
    <message>
        <source>Hot Sand</source>
        <translation>熱い砂</translation>
    </message>
    <message>
        <source>Magic</source>
        <translation>マジック</translation>
    </message>
    <message>
        <source>Matt</source>
        <translation>マット</translation>
    </message>
    <message>
        <source>Metallic</source>
        <translation>メタリック</translation>
    </message>
    <message>
        <source>Newsprint</source>
        <translation>新聞紙</translation>
    </message>
    <message>
        <source>Rags</source>
        <translation>ぼろ布</translation>
    </message>
    <message>
        <source>Rust</source>
        <translation>錆</translation>
    </message>
    <message>
        <source>Shimmer</source>
        <translation>きらめき</translation>
    </message>
    <message>
        <source>Snow Powder</source>
        <translation>粉雪</translation>
    </message>
    <message>
        <source>White Rags</source>
        <translation>白いぼろ布</translation>
    </message>
    <message>
        <source>Black Water</source>
        <translation>黒い水</translation>
    </message>
    <message>
        <source>Deep Blue</source>
        <translation>ディープブルー</translation>
    </message>
    <message>
        <source>Licorice</source>
        <translation>リコリス</translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation>ミニマル</translation>
    </message>
    <message>
        <source>Paint Strokes</source>
        <translation>筆跡</translation>
    </message>
    <message>
        <source>Royal Purple</source>
        <translation>ロイヤルパープル</translation>
    </message>
    <message>
        <source>Sienna</source>
        <translation>シエナ</translation>
    </message>
    <message>
        <source>Squared</source>
        <translation>方眼</translation>
    </message>
    <message>
        <source>Straw</source>
        <translation>麦わら</translation>
    </message>
    <message>
        <source>Thin Lines</source>
        <translation>細い線</translation>
    </message>
    <message>
        <source>Wicker</source>
        <translation>籐</translation>
    </message>
    <message>
        <source>Bubble Gum</source>
        <translation>風船ガム</translation>
    </message>
    <message>
        <source>Crystal</source>
        <translation>クリスタル</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>ダイヤモンド</translation>
    </message>
    <message>
        <source>Dusty Rose</source>
        <translation>ダスティローズ</translation>
    </message>
    <message>
        <source>Gold Leaf</source>
        <translation>金箔</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>宇宙</translation>
    </message>
    <message>
        <source>Sparkles</source>
        <translation>きらきら</translation>
    </message>
    <message>
        <source>Colorful</source>
        <translation>カラフル</translation>
    </message>
    <message>
        <source>Disco Ball</source>
        <translation>ミラーボール</translation>
    </message>
    <message>
        <source>Fancywork</source>
        <translation>手芸</translation>
    </message>
    <message>
        <source>Flamingo</source>
        <translation>フラミンゴ</translation>
    </message>
    <message>
        <source>Gold Dust</source>
        <translation>金粉</translation>
    </message>
    <message>
        <source>Lump Sugar</source>
        <translation>角砂糖</translation>
    </message>
    <message>
        <source>Marshmallow</source>
        <translation>マシュマロ</translation>
    </message>
    <message>
        <source>Moroccan</source>
        <translation>モロッコ風</translation>
    </message>
    <message>
        <source>Orchid</source>
        <translation>オーキッド</translation>
    </message>
    <message>
        <source>Pixelation</source>
        <translation>ピクセル化</translation>
    </message>
    <message>
        <source>Plasma TV</source>
        <translation>プラズマテレビ</translation>
    </message>
    <message>
        <source>Stardust</source>
        <translation>星くず</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>タイル</translation>
    </message>
    <message>
        <source>Modern</source>
        <translation>モダン</translation>
    </message>
    <message>
        <source>Desert Night</source>
        <translation>砂漠の夜</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>フクシア</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>スカイブルー</translation>
    </message>
    <message>
        <source>Emerald</source>
        <translation>エメラルド</translation>
    </message>
    <message>
        <source>Blond</source>
        <translation>ブロンド</translation>
    </message>
    <message>
        <source>Cashmere</source>
        <translation>カシミア</translation>
    </message>
    <message>
        <source>Honey</source>
        <translation>ハニー</translation>
    </message>
    <message>
        <source>Ocean Waves</source>
        <translation>海の波</translation>
    </message>
    <message>
        <source>Accent</source>
        <translation>アクセント</translation>
    </message>
    <message>
        <source>Twilight Lavender</source>
        <translation>トワイライトラベンダー</translation>
    </message>
    <message>
        <source>Ultra Pink</source>
        <translation>ウルトラピンク</translation>
    </message>
    <message>
        <source>Vivid</source>
        <translation>ビビッド</translation>
    </message>
    <message>
        <source>Tea Rose</source>
        <translation>ティーローズ</translation>
    </message>
    <message>
        <source>Fusion</source>
        <translation>フュージョン</translation>
    </message>
    <message>
        <source>Neon Light</source>
        <translation>ネオンライト</translation>
    </message>
    <message>
        <source>Incognito</source>
        <translation>お忍び</translation>
    </message>
    <message>
        <source>Cornflower</source>
        <translation>矢車菊</translation>
    </message>
    <message>
        <source>Radiant</source>
        <translation>輝き</translation>
    </message>
    <message>
        <source>Desaturation</source>
        <translation>彩度低下</translation>
    </message>
    <message>
        <source>Coral</source>
        <translation>コーラル</translation>
    </message>
    <message>
        <source>Forest Mint</source>
        <translation>フォレストミント</translation>
    </message>
    <message>
        <source>Rhythm</source>
        <translation>リズム</translation>
    </message>
    <message>
        <source>Storm</source>
        <translation>嵐</translation>
    </message>
    <message>
        <source>Dust</source>
        <translation>ほこり</translation>
    </message>
    <message>
        <source>Haze</source>
        <translation>かすみ</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>インク</translation>
    </message>
    <message>
        <source>Nude Stripes</source>
        <translation>ヌードカラーのストライプ</translation>
    </message>
    <message>
        <source>Onyx</source>
        <translation>オニキス</translation>
    </message>
    <message>
        <source>Silk</source>
        <translation>シルク</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>雪</translation>
    </message>
    <message>
        <source>Soft Strokes</source>
        <translation>柔らかなストローク</translation>
    </message>
    <message>
        <source>Strings</source>
        <translation>弦</translation>
    </message>
    <message>
        <source>Wine Red</source>
        <translation>ワインレッド</translation>
    </message>
    <message>
        <source>Cold</source>
        <translation>寒色</translation>
    </message>
    <message>
        <source>Darkening</source>
        <translation>暗くする</translation>
    </message>
    <message>
        <source>Lightening</source>
        <translation>明るくする</translation>
    </message>
    <message>
        <source>Baby Blue</source>
        <translation>ベビーブルー</translation>
    </message>
    <message>
        <source>Cyclamen</source>
        <translation>シクラメン</translation>
    </message>
    <message>
        <source>Delicate</source>
        <translation>繊細</translation>
    </message>
    <message>
        <source>Eclipse</source>
        <translation>日食</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>フェード</translation>
    </message>
    <message>
        <source>Flair</source>
        <translation>センス</translation>
    </message>
    <message>
        <source>Flax</source>
        <translation>亜麻</translation>
    </message>
    <message>
        <source>Gray Vignette</source>
        <translation>グレーのビネット</translation>
    </message>
    <message>
        <source>Intense Shading</source>
        <translation>強い陰影</translation>
    </message>
    <message>
        <source>Joyful Orange</source>
        <translation>陽気なオレンジ</translation>
    </message>
    <message>
        <source>Light Shading</source>
        <translation>軽い陰影</translation>
    </message>
    <message>
        <source>Medium Shading</source>
        <translation>中程度の陰影</translation>
    </message>
    <message>
        <source>Retro Movie</source>
        <translation>レトロ映画</translation>
    </message>
    <message>
        <source>Rounded Corners</source>
        <translation>角丸</translation>
    </message>
    <message>
        <source>Soft Focus</source>
        <translation>ソフトフォーカス</translation>
    </message>
    <message>
        <source>Transparent Oval</source>
        <translation>透明な楕円</translation>
    </message>
    <message>
        <source>White Cloud</source>
        <translation>白い雲</translation>
    </message>
    <message>
        <source>Alter Ego</source>
        <translation>もう一人の自分</translation>
    </message>
    <message>
        <source>Blotches</source>
        <translation>しみ</translation>
    </message>
    <message>
        <source>Blue Lemon</source>
        <translation>青いレモン</translation>
    </message>
    <message>
        <source>Hide and Seek</source>
        <translation>かくれんぼ</translation>
    </message>
    <message>
        <source>Jalousie</source>
        <translation>ブラインド</translation>
    </message>
    <message>
        <source>Kandinsky</source>
        <translation>カンディンスキー</translation>
    </message>
    <message>
        <source>Mirage</source>
        <translation>蜃気楼</translation>
    </message>
    <message>
        <source>Passion Rouge</source>
        <translation>情熱の赤</translation>
    </message>
    <message>
        <source>Retro Gleam</source>
        <translation>レトロな輝き</translation>
    </message>
    <message>
        <source>Super Shift Green Violet</source>
        <translation>スーパーシフト 緑紫</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
</context>
<context>
    <name>Modules</name>
    <message>
        <source>Classic</source>
        <translation>クラシック</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>パターン</translation>
    </message>
    <message>
        <source>Strokes</source>
        <translation>ストローク</translation>
    </message>
    <message>
        <source>Scratches</source>
        <translation>引っかき</translation>
    </message>
    <message>
        <source>Page Curl</source>
        <translation>ページめくり</translation>
    </message>
    <message>
        <source>Squares</source>
        <translation>四角</translation>
    </message>
    <message>
        <source>Ragged</source>
        <translation>ぎざぎざ</translation>
    </message>
    <message>
        <source>Spray</source>
        <translation>スプレー</translation>
    </message>
    <message>
        <source>Artistic</source>
        <translation>アーティスティック</translation>
    </message>
    <message>
        <source>Frost</source>
        <translation>霜</translation>
    </message>
    <message>
        <source>Artistic Crop</source>
        <translation>アート風トリミング</translation>
    </message>
    <message>
        <source>Partout</source>
        <translation>マット</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>ヴィンテージ</translation>
    </message>
    <message>
        <source>Black and White</source>
        <translation>白黒</translation>
    </message>
    <message>
        <source>Shift Colors</source>
        <translation>色のシフト</translation>
    </message>
    <message>
        <source>Channel Mixer</source>
        <translation>チャンネルミキサ</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>テクスチャ</translation>
    </message>
    <message>
        <source>Glamour</source>
        <translation>グラマー</translation>
    </message>
    <message>
        <source>Two Keys</source>
        <translation>2 点補正</translation>
    </message>
    <message>
        <source>Halftone</source>
        <translation>ハーフトーン</translation>
    </message>
    <message>
        <source>Stripes</source>
        <translation>ストライプ</translation>
    </message>
    <message>
        <source>Glitch</source>
        <translation>グリッチ</translation>
    </message>
    <message>
        <source>Vova Dodivud Udazez</source>
        <translation>Vova Dodivud Udazez</translation>
    </message>
    <message>
        <source>HINT Classic</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;クラシック&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;画像の周りを 1 本または複数の色の縁で囲むフレームです。</translation>
    </message>
    <message>
        <source>HINT Pattern</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;パターン&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;パターンで塗りつぶしたフレームです。</translation>
    </message>
    <message>
        <source>HINT Strokes</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;ストローク&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;縁に沿った筆のストロークのフレームです。</translation>
    </message>
    <message>
        <source>HINT Scratches</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;引っかき&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;古いフィルムのような傷と粒子を画像に重ねます。</translation>
    </message>
    <message>
        <source>HINT Page Curl</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;ページめくり&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;画像の角をページのようにめくります。</translation>
    </message>
    <message>
        <source>HINT Squares</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;四角&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;縁を崩す四角のフレームです。</translation>
    </message>
    <message>
        <source>HINT Ragged</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;ぎざぎざ&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;ぎざぎざに破れた縁です。</translation>
    </message>
    <message>
        <source>HINT Spray</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;スプレー&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;エアブラシで吹き付けたようにぼかした縁です。</translation>
    </message>
    <message>
        <source>HINT Artistic</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;アーティスティック&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;マスクから作るアーティスティックな縁です。</translation>
    </message>
    <message>
        <source>HINT Frost</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;霜&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;冷えた窓のような霜の付いた縁です。</translation>
    </message>
    <message>
        <source>HINT Artistic Crop</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;アート風トリミング&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;画像をアーティスティックな形にトリミングします。</translation>
    </message>
    <message>
        <source>HINT Partout</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;マット&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;額縁のように画像の周りにマットを付けます。</translation>
    </message>
    <message>
        <source>HINT Vintage</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;ヴィンテージ&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;古い写真の色調、ビネット、傷みを加えます。</translation>
    </message>
    <message>
        <source>HINT Vova Dodivud Udazez</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Vova Dodivud Udazez&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;フレームパックのフレームです。写真を入れる場所があります。</translation>
    </message>
    <message>
        <source>HINT Black and White</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;白黒&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;チャンネルを混ぜ合わせて画像を白黒にします。</translation>
    </message>
    <message>
        <source>HINT Shift Colors</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;色のシフト&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;画像の色をずらします。</translation>
    </message>
    <message>
        <source>HINT Channel Mixer</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;チャンネルミキサー&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;カラーチャンネルを混ぜ合わせて新しいチャンネルを作ります。</translation>
    </message>
    <message>
        <source>HINT Texture</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;テクスチャ&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;画像にテクスチャを重ねます。</translation>
    </message>
    <message>
        <source>HINT Glamour</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;グラマー&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;肌をなめらかにし、画像を明るくする柔らかな輝きです。</translation>
    </message>
    <message>
        <source>HINT Two Keys</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;2 点補正&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;暗い部分と明るい部分を 2 つの色にします。</translation>
    </message>
    <message>
        <source>HINT Halftone</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;ハーフトーン&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;新聞のように画像を網点で表現します。</translation>
    </message>
    <message>
        <source>HINT Stripes</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;ストライプ&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;画像にストライプを重ねます。</translation>
    </message>
    <message>
        <source>HINT Glitch</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;グリッチ&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;デジタルの乱れ: ずれた行、カラーチャンネル、ノイズ。</translation>
    </message>
</context>
<context>
    <name>ComboBoxes</name>
    <message>
        <source>Center</source>
        <translation>中央</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>円</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>直交</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>線</translation>
    </message>
    <message>
        <source>Rhomb</source>
        <translation>ひし形</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>正方形</translation>
    </message>
    <message>
        <source>Triangular</source>
        <translation>三角</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>なめらか</translation>
    </message>
    <message>
        <source>Grain</source>
        <translation>粒状</translation>
    </message>
    <message>
        <source>Spot</source>
        <translation>斑点</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>オーバーレイ</translation>
    </message>
    <message>
        <source>Softlight</source>
        <translation>ソフトライト</translation>
    </message>
</context>
<context>
    <name>Navigator</name>
    <message>
        <source>Navigator</source>
        <translation>ナビゲーター</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>拡大率</translation>
    </message>
    <message>
        <source>Reduce Scale</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Fit image</source>
        <translation>画像を合わせる</translation>
    </message>
</context>
<context>
    <name>Zorpa::DataView::Navigator</name>
    <message>
        <source>Navigator</source>
        <translation>ナビゲーター</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>拡大率</translation>
    </message>
    <message>
        <source>Reduce Scale</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Fit image</source>
        <translation>画像を合わせる</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;ナビゲーター&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;画像全体を表示し、枠はビューに見えている部分を示します。枠をドラッグすると表示位置が移動します。拡大率は入力欄、スライダー、ボタンで変更できます。</translation>
    </message>
</context>
<context>
    <name>PackListUpdate</name>
    <message>
        <source>Attention</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>New frame pack is available! Update the list of the packs?</source>
        <translation>新しいフレームパックがあります。パックの一覧を更新しますか?</translation>
    </message>
</context>
<context>
    <name>PackManager</name>
    <message>
        <source>Put to favorites</source>
        <translation>お気に入りに追加</translation>
    </message>
    <message>
        <source>Select a pack of the list to download it.</source>
        <translation>ダウンロードするパックを一覧から選択してください。</translation>
    </message>
    <message>
        <source>Select a pack in the pack folder to delete it.</source>
        <translation>削除するには、パックフォルダーにあるパックを選択してください。</translation>
    </message>
    <message>
        <source>This pack is in the pack folder already.</source>
        <translation>このパックはすでにパックフォルダーにあります。</translation>
    </message>
    <message>
        <source>The pack list gives no download for this pack (its size and checksum).</source>
        <translation>パック一覧にこのパックのダウンロード情報 (サイズとチェックサム) がありません。</translation>
    </message>
    <message>
        <source>Download the selected pack into the pack folder.</source>
        <translation>選択したパックをパックフォルダーにダウンロードします。</translation>
    </message>
    <message>
        <source>Delete the selected pack from the pack folder.</source>
        <translation>選択したパックをパックフォルダーから削除します。</translation>
    </message>
    <message>
        <source>This pack is not in the pack folder: there is nothing to delete.</source>
        <translation>このパックはパックフォルダーにありません。削除するものはありません。</translation>
    </message>
    <message>
        <source>Select one pack at a time to download it.</source>
        <translation>ダウンロードするパックは一度に 1 つだけ選択してください。</translation>
    </message>
    <message>
        <source>Delete the selected packs from the pack folder.</source>
        <translation>選択したパックをパックフォルダーから削除します。</translation>
    </message>
    <message>
        <source>Some of the selected packs are not in the pack folder: select only packs that are there to delete them.</source>
        <translation>選択したパックの一部はパックフォルダーにありません。削除するには、フォルダーにあるパックだけを選択してください。</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>ダウンロードに失敗しました: %1。</translation>
    </message>
    <message>
        <source>the pack list gives no size and checksum</source>
        <translation>パック一覧にサイズとチェックサムがありません</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>注意</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>ダウンロード中...</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>ダウンロード済み</translation>
    </message>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>Using only</source>
        <translation>使用中のみ</translation>
    </message>
    <message>
        <source>Liked only</source>
        <translation>お気に入りのみ</translation>
    </message>
    <message>
        <source>Not loaded</source>
        <translation>未読み込み</translation>
    </message>
    <message>
        <source>Available Frame Packs</source>
        <translation>利用できるフレームパック</translation>
    </message>
    <message>
        <source>Reload List</source>
        <translation>一覧を再読み込み</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>作成</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Stroke list mode</source>
        <translation>リスト表示</translation>
    </message>
    <message>
        <source>Icon grid mode</source>
        <translation>アイコン表示</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>no download server is set</source>
        <translation>ダウンロードサーバーが設定されていません</translation>
    </message>
    <message>
        <source>Pack: %1
It will be removed, are you sure ?</source>
        <translation>パック: %1
削除します。よろしいですか?</translation>
    </message>
    <message>
        <source>Specified packs will be removed, are you sure ?</source>
        <translation>選択したパックを削除します。よろしいですか?</translation>
    </message>
    <message>
        <source>File: %1
Can't delete the file.
Perhaps it is open in the Frame or some program.</source>
        <translation>ファイル: %1
ファイルを削除できません。
フレームまたは他のプログラムで開かれている可能性があります。</translation>
    </message>
    <message>
        <source>Updating Information... </source>
        <translation>情報を更新しています... </translation>
    </message>
    <message>
        <source>The pack cannot be downloaded: no download server is set.</source>
        <translation>パックをダウンロードできません：ダウンロードサーバーが設定されていません。</translation>
    </message>
    <message>
        <source>The list of packs cannot be reloaded: no download server is set.</source>
        <translation>パック一覧を再読み込みできません：ダウンロードサーバーが設定されていません。</translation>
    </message>
</context>
<context>
    <name>OptionsUIClass</name>
    <message>
        <source>Under Settings Panel</source>
        <translation>設定パネルの下</translation>
    </message>
    <message>
        <source>Under Image Window</source>
        <translation>画像ウィンドウの下</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隠す</translation>
    </message>
    <message>
        <source>Select Pack Folder</source>
        <translation>パックフォルダーを選択</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Interface Scale</source>
        <translation>インターフェースの拡大率</translation>
    </message>
    <message>
        <source>Interface Theme</source>
        <translation>インターフェースのテーマ</translation>
    </message>
    <message>
        <source>Autorun after each changing</source>
        <translation>変更のたびに自動実行</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>最近使ったファイル</translation>
    </message>
    <message>
        <source>Lock the Control Panel</source>
        <translation>コントロールパネルを固定</translation>
    </message>
    <message>
        <source>Zoom fit after frame select</source>
        <translation>フレーム選択後にズームを合わせる</translation>
    </message>
    <message>
        <source>Set Frame Packs Folder</source>
        <translation>フレームパックのフォルダーを設定</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>参照...</translation>
    </message>
    <message>
        <source>Hints</source>
        <translation>ヒント</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>既定</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>Categories</name>
    <message>
        <source>Frames</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>エフェクト</translation>
    </message>
    <message>
        <source>HINT Frames</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;フレーム&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;画像の周りにフレームや縁を付けるエフェクトです。</translation>
    </message>
    <message>
        <source>HINT Effects</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;エフェクト&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;画像の階調、色、質感を変えるエフェクトです。</translation>
    </message>
</context>
<context>
    <name>BatchProgressUIClass</name>
    <message>
        <source>Batch processing</source>
        <translation>バッチ処理</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>準備しています...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Process will be canceled, you are assured ?</source>
        <translation>処理を中止します。よろしいですか?</translation>
    </message>
    <message>
        <source>Process is canceled, wait for end...</source>
        <translation>処理を中止しています。終わるまでお待ちください...</translation>
    </message>
</context>
<context>
    <name>PresetsUIClass</name>
    <message>
        <source>User presets</source>
        <translation>ユーザープリセット</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>スタイル:</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>読み込み前にすべて削除</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>同じ名前がある場合:</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>名前を変えて追加</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>置き換え</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>書き出し</translation>
    </message>
</context>
<context>
    <name>CommonText</name>
    <message>
        <source>Load image from file</source>
        <translation>ファイルから画像を読み込む</translation>
    </message>
    <message>
        <source>Save result image into file</source>
        <translation>結果をファイルに保存</translation>
    </message>
    <message>
        <source>Print result image on printer</source>
        <translation>結果を印刷</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>About the program</source>
        <translation>このプログラムについて</translation>
    </message>
    <message>
        <source>Apply the result to the image</source>
        <translation>結果を画像に適用</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>実行</translation>
    </message>
    <message>
        <source>Cancel the result</source>
        <translation>結果を取り消す</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>バッチ処理</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>共有</translation>
    </message>
    <message>
        <source>LoadImage_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;開く&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;ファイルから画像を開きます。</translation>
    </message>
    <message>
        <source>SaveImage_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;保存&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;結果をファイルに保存します。</translation>
    </message>
    <message>
        <source>Print_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;印刷&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;結果を印刷します。プリンターがないときは PDF として書き出します。</translation>
    </message>
    <message>
        <source>Help_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;ヘルプ&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;ヘルプページを開きます。</translation>
    </message>
    <message>
        <source>Info_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;このプログラムについて&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;プログラムのバージョンと開発元の情報を表示します。</translation>
    </message>
    <message>
        <source>Apply_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;適用&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;結果を新しい元画像にします。</translation>
    </message>
    <message>
        <source>BTN_OPTION_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;環境設定&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;環境設定を開きます: 言語、スタイル、フォルダーなど。</translation>
    </message>
    <message>
        <source>Run_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;実行&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;現在のパラメーターで効果を実行します。</translation>
    </message>
    <message>
        <source>Cancel_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;キャンセル&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;結果を破棄して、元画像をもう一度表示します。</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;元に戻す&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;グリッチのマスクの最後のペンストロークを取り消します。</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;やり直し&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;最後に取り消したグリッチのマスクのペンストロークをもう一度描きます。</translation>
    </message>
    <message>
        <source>BTN_BATCH_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;バッチ処理&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;フォルダー内のすべての画像にプリセットを適用します。</translation>
    </message>
    <message>
        <source>BTN_SHARE_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;共有&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;結果を共有します。</translation>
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
        <translation>https のアドレスのみ使用できます</translation>
    </message>
    <message>
        <source>redirection to a non-https address</source>
        <translation>https 以外のアドレスへのリダイレクト</translation>
    </message>
    <message>
        <source>invalid Content-Length</source>
        <translation>Content-Length が不正です</translation>
    </message>
    <message>
        <source>unexpected size %1</source>
        <translation>予期しないサイズ %1</translation>
    </message>
    <message>
        <source>more data than expected</source>
        <translation>予想より多いデータ</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>%1 に書き込めません</translation>
    </message>
    <message>
        <source>no data from the server</source>
        <translation>サーバーからデータがありません</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>キャンセルされました</translation>
    </message>
    <message>
        <source>redirection not followed</source>
        <translation>リダイレクトに従いませんでした</translation>
    </message>
    <message>
        <source>no temporary file</source>
        <translation>一時ファイルがありません</translation>
    </message>
    <message>
        <source>size %1 instead of %2</source>
        <translation>サイズが %2 ではなく %1 です</translation>
    </message>
    <message>
        <source>checksum mismatch</source>
        <translation>チェックサムが一致しません</translation>
    </message>
    <message>
        <source>the temporary file %1 was replaced</source>
        <translation>一時ファイル %1 が置き換えられました</translation>
    </message>
    <message>
        <source>cannot rename into %1</source>
        <translation>%1 に名前を変更できません</translation>
    </message>
    <message>
        <source>the transfer took longer than %1 s</source>
        <translation>転送に %1 秒以上かかりました</translation>
    </message>
    <message>
        <source>the server sends too slowly (%1 bytes in %2 s, at least %3 needed)</source>
        <translation>サーバーからの送信が遅すぎます (%2 秒で %1 バイト、少なくとも %3 バイト必要)</translation>
    </message>
</context>
<context>
    <name>CreatePack</name>
    <message>
        <source>Create New Pack</source>
        <translation>新しいパックを作成</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>参照</translation>
    </message>
    <message>
        <source>Description of New Pack</source>
        <translation>新しいパックの説明</translation>
    </message>
    <message>
        <source>Filename of New Pack</source>
        <translation>新しいパックのファイル名</translation>
    </message>
    <message>
        <source>Folder with .png images</source>
        <translation>.png 画像のフォルダー</translation>
    </message>
    <message>
        <source>Select directory with .png images</source>
        <translation>.png 画像のフォルダーを選択</translation>
    </message>
    <message>
        <source>This file name is busy (reserved or exists)</source>
        <translation>このファイル名は使用中です (予約済みまたは既存)</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>No *.png files found at </source>
        <translation>*.png ファイルが見つかりません: </translation>
    </message>
    <message>
        <source>Processing *.png files ...</source>
        <translation>*.png ファイルを処理しています ...</translation>
    </message>
</context>
<context>
    <name>PresetsViewUI</name>
    <message>
        <source>Remove from Favorites</source>
        <translation>お気に入りから削除</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>お気に入りに追加</translation>
    </message>
</context>
<context>
    <name>f26_LikedTab</name>
    <message>
        <source>Apply current frame</source>
        <translation>現在のフレームを適用</translation>
    </message>
</context>
<context>
    <name>FileFormat</name>
    <message>
        <source>%1 (folder %2, where %3 is saved through a new file)</source>
        <translation>%1 (フォルダー %2。%3 は新しいファイルを経由して保存されます)</translation>
    </message>
    <message>
        <source>Write error!</source>
        <translation>書き込みエラー!</translation>
    </message>
    <message>
        <source>Read error!</source>
        <translation>読み込みエラー!</translation>
    </message>
    <message>
        <source>Bad File Format</source>
        <translation>ファイル形式が正しくありません</translation>
    </message>
    <message>
        <source>Can not open file</source>
        <translation>ファイルを開けません</translation>
    </message>
    <message>
        <source>File is sequential!</source>
        <translation>ファイルはシーケンシャルです!</translation>
    </message>
    <message>
        <source>Canceled by user</source>
        <translation>ユーザーがキャンセルしました</translation>
    </message>
    <message>
        <source>Unknown exception</source>
        <translation>不明な例外</translation>
    </message>
    <message>
        <source>Not enough memory!</source>
        <translation>メモリが足りません!</translation>
    </message>
    <message>
        <source>The image's colours can not be converted for this format</source>
        <translation>画像の色をこの形式に変換できません</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Seek error!</source>
        <translation>シークエラー!</translation>
    </message>
    <message>
        <source>Bad TIFF tag!</source>
        <translation>TIFF タグが正しくありません!</translation>
    </message>
    <message>
        <source>The metadata value %1 holds more than 65535 values</source>
        <translation>メタデータ %1 の値が 65535 個を超えています</translation>
    </message>
    <message>
        <source>Damaged file: the document names no readable picture</source>
        <translation>ファイルが破損しています: 文書に読み取れる画像がありません</translation>
    </message>
    <message>
        <source>Damaged file: the picture &quot;%1&quot; can not be read</source>
        <translation>ファイルが破損しています: 画像「%1」を読み取れません</translation>
    </message>
    <message>
        <source>Damaged file: the picture can not be read</source>
        <translation>ファイルが破損しています: 画像を読み取れません</translation>
    </message>
    <message>
        <source>[PDF] documents are written here, not read</source>
        <translation>[PDF] 文書は書き出しのみで、読み込みはできません</translation>
    </message>
    <message>
        <source>image too large: %1 x %2</source>
        <translation>画像が大きすぎます: %1 x %2</translation>
    </message>
    <message>
        <source>Image data ends early!</source>
        <translation>画像データが途中で終わっています!</translation>
    </message>
    <message>
        <source>Damaged file!</source>
        <translation>ファイルが破損しています!</translation>
    </message>
    <message>
        <source>Unsupported color space!</source>
        <translation>対応していない色空間です!</translation>
    </message>
    <message>
        <source>Unsupported bit depth!</source>
        <translation>対応していないビット深度です!</translation>
    </message>
    <message>
        <source>Can not create PsdFileStruct!</source>
        <translation>PsdFileStruct を作成できません!</translation>
    </message>
    <message>
        <source>invalid size %1 x %2</source>
        <translation>不正なサイズ %1 x %2</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a Bayer pattern</source>
        <translation>[RAW デモザイク] カラーフィルターがベイヤー配列ではありません</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a diagonal lattice</source>
        <translation>[RAW デモザイク] カラーフィルターが斜め格子ではありません</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a green, cyan, magenta and yellow cell</source>
        <translation>[RAW デモザイク] カラーフィルターが緑・シアン・マゼンタ・黄のセルではありません</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter pattern is incomplete</source>
        <translation>[RAW デモザイク] カラーフィルターの配列が不完全です</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter holds an unknown colour</source>
        <translation>[RAW デモザイク] カラーフィルターに不明な色があります</translation>
    </message>
    <message>
        <source>a picture of %1 x %2 pixels needs %3 MiB of memory, more than the limit of %4 MiB</source>
        <translation>%1 x %2 ピクセルの画像には %3 MiB のメモリが必要で、上限の %4 MiB を超えます</translation>
    </message>
    <message>
        <source>Layer 1</source>
        <translation>レイヤー 1</translation>
    </message>
    <message>
        <source>The element &quot;%1&quot; refers to itself</source>
        <translation>要素「%1」が自分自身を参照しています</translation>
    </message>
    <message>
        <source>Unsupported encoding: %1</source>
        <translation>対応していないエンコーディング: %1</translation>
    </message>
    <message>
        <source>Unsupported compression: %1</source>
        <translation>対応していない圧縮: %1</translation>
    </message>
    <message>
        <source>Unsupported JPEG compression (only baseline and extended sequential Huffman coding is read)!</source>
        <translation>対応していない JPEG 圧縮です (ベースラインと拡張シーケンシャルのハフマン符号化のみ読み込めます)!</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>[IPTC] dataset %1 has an extended length field of %2 bytes</source>
        <translation>[IPTC] データセット %1 の拡張長フィールドが %2 バイトです</translation>
    </message>
    <message>
        <source>[IPTC] dataset %1 is cut short inside its extended length field</source>
        <translation>[IPTC] データセット %1 が拡張長フィールドの途中で切れています</translation>
    </message>
    <message>
        <source>[IPTC] more than %1 datasets</source>
        <translation>[IPTC] データセットが %1 個を超えています</translation>
    </message>
    <message>
        <source>[IPTC] version dataset %1 holds %2 bytes, two are needed</source>
        <translation>[IPTC] バージョンのデータセット %1 が %2 バイトです (2 バイト必要)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The data is empty, not a picture (%1)</source>
        <translation>データが空で、画像ではありません (%1)</translation>
    </message>
    <message>
        <source>The data is not a picture of a type the program reads (%1)</source>
        <translation>このデータは、このプログラムが読み込める種類の画像ではありません (%1)</translation>
    </message>
    <message>
        <source>%1 is an empty file, not a picture (%2)</source>
        <translation>%1 は画像ではなく空のファイルです (%2)</translation>
    </message>
    <message>
        <source>%1 is not a picture of a type the program reads (%2)</source>
        <translation>%1 はこのプログラムが読み込める種類の画像ではありません (%2)</translation>
    </message>
    <message>
        <source>%1 is not a picture: it is %2</source>
        <translation>%1 は画像ではありません: %2 です</translation>
    </message>
    <message>
        <source>red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>exponent</source>
        <translation>指数</translation>
    </message>
    <message>
        <source>Adjustment layers saved as empty layers, without their settings: %1</source>
        <translation>調整レイヤーは設定なしの空のレイヤーとして保存されます: %1</translation>
    </message>
    <message>
        <source>Layers saved as pixels only: %1</source>
        <translation>ピクセルのみとして保存されるレイヤー: %1</translation>
    </message>
    <message>
        <source>Layer effects the file holds once per layer, saved without the later ones of their kind: %1</source>
        <translation>ファイルがレイヤーごとに 1 つしか保持できないレイヤー効果は、同じ種類の 2 つ目以降を除いて保存されます: %1</translation>
    </message>
    <message>
        <source> the ZIP data does not inflate (%1)</source>
        <translation> ZIP データを展開できません (%1)</translation>
    </message>
    <message>
        <source>the descriptors nest deeper than %1 levels</source>
        <translation>記述子の入れ子が %1 階層を超えています</translation>
    </message>
    <message>
        <source>the descriptor item '%1' has the unknown type '%2'</source>
        <translation>記述子の項目「%1」の型「%2」は不明です</translation>
    </message>
    <message>
        <source>the reference '%1' has the unknown form '%2'</source>
        <translation>参照「%1」の形式「%2」は不明です</translation>
    </message>
    <message>
        <source>the file ends inside it</source>
        <translation>途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>a block of %1 bytes</source>
        <translation>%1 バイトのブロック</translation>
    </message>
    <message>
        <source>%1 at offset %2 runs past the end of the file (%3 bytes)</source>
        <translation>オフセット %2 の %1 がファイルの終わり (%3 バイト) を越えています</translation>
    </message>
    <message>
        <source>its data runs %1 bytes past its length</source>
        <translation>データが長さを %1 バイト越えています</translation>
    </message>
    <message>
        <source>the colour mode data</source>
        <translation>カラーモードのデータ</translation>
    </message>
    <message>
        <source>the palette holds %1 of its 768 bytes</source>
        <translation>パレットが 768 バイトのうち %1 バイトしかありません</translation>
    </message>
    <message>
        <source>the composite of %1 x %2 pixels at offset %3 needs more bytes than the file holds after it (%4)</source>
        <translation>オフセット %3 にある %1 x %2 ピクセルの統合画像には、その後にファイルに残っているバイト数 (%4) より多くが必要です</translation>
    </message>
    <message>
        <source>the row length table</source>
        <translation>行の長さの表</translation>
    </message>
    <message>
        <source>the file ends inside its name of %1 bytes</source>
        <translation>%1 バイトの名前の途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>the image resources</source>
        <translation>画像リソース</translation>
    </message>
    <message>
        <source>its length %1 runs %2 bytes past the image resources</source>
        <translation>長さ %1 が画像リソースを %2 バイト越えています</translation>
    </message>
    <message>
        <source>it holds %1 of its %2 bytes</source>
        <translation>%2 バイトのうち %1 バイトしかありません</translation>
    </message>
    <message>
        <source>the descriptor runs %1 bytes past the block</source>
        <translation>記述子がブロックを %1 バイト越えています</translation>
    </message>
    <message>
        <source>its channel count %1 runs past the layer info</source>
        <translation>チャンネル数 %1 がレイヤー情報を越えています</translation>
    </message>
    <message>
        <source>its layer mask data length %1 runs past its extra data</source>
        <translation>レイヤーマスクのデータ長 %1 が追加データを越えています</translation>
    </message>
    <message>
        <source>its blending ranges length %1 runs past its extra data</source>
        <translation>合成範囲の長さ %1 が追加データを越えています</translation>
    </message>
    <message>
        <source>its name of %1 bytes runs past its extra data</source>
        <translation>%1 バイトの名前が追加データを越えています</translation>
    </message>
    <message>
        <source>%1 layer records need at least %2 bytes, the layer info holds %3</source>
        <translation>%1 個のレイヤーレコードには少なくとも %2 バイトが必要ですが、レイヤー情報は %3 バイトです</translation>
    </message>
    <message>
        <source>its extra data length %1 runs %2 bytes past the layer info</source>
        <translation>追加データの長さ %1 がレイヤー情報を %2 バイト越えています</translation>
    </message>
    <message>
        <source>its data of %1 bytes at offset %2 runs %3 bytes past the layer info</source>
        <translation>オフセット %2 にある %1 バイトのデータが、レイヤー情報を %3 バイト越えています</translation>
    </message>
    <message>
        <source>the layer and mask section</source>
        <translation>レイヤーとマスクのセクション</translation>
    </message>
    <message>
        <source>the layer info length %1 runs %2 bytes past the section</source>
        <translation>レイヤー情報の長さ %1 がセクションを %2 バイト越えています</translation>
    </message>
    <message>
        <source>the global layer mask length %1 runs past the section</source>
        <translation>グローバルレイヤーマスクの長さ %1 がセクションを越えています</translation>
    </message>
    <message>
        <source>its length %1 runs past the layer and mask section</source>
        <translation>長さ %1 がレイヤーとマスクのセクションを越えています</translation>
    </message>
    <message>
        <source>the folder record %1 '%2' closes no group: no divider record opened one below it</source>
        <translation>フォルダーのレコード %1「%2」はグループを閉じていません: その下に、グループを開く区切りレコードがありません</translation>
    </message>
    <message>
        <source>the path records</source>
        <translation>パスのレコード</translation>
    </message>
    <message>
        <source>the path records hold %1 of their %2 bytes</source>
        <translation>パスのレコードが %2 バイトのうち %1 バイトしかありません</translation>
    </message>
    <message>
        <source>the file ends inside the path records</source>
        <translation>パスのレコードの途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>Outer Glow</source>
        <translation>光彩 (外側)</translation>
    </message>
    <message>
        <source>Inner Glow</source>
        <translation>光彩 (内側)</translation>
    </message>
    <message>
        <source>Satin</source>
        <translation>サテン</translation>
    </message>
    <message>
        <source>Bevel</source>
        <translation>ベベル</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>エンボス</translation>
    </message>
    <message>
        <source>Scarf</source>
        <translation>スカーフ</translation>
    </message>
    <message>
        <source>a frame of %1 x %2 pixels, a side longer than the limit of %3 pixels</source>
        <translation>%1 x %2 ピクセルのフレームで、1 辺が上限の %3 ピクセルを超えています</translation>
    </message>
    <message>
        <source>a frame of %1 x %2 pixels, more than the limit of %3 pixels</source>
        <translation>%1 x %2 ピクセルのフレームで、上限の %3 ピクセルを超えています</translation>
    </message>
    <message>
        <source>its data is damaged</source>
        <translation>データが破損しています</translation>
    </message>
    <message>
        <source>The image has no size: its width or height is 0</source>
        <translation>画像にサイズがありません: 幅または高さが 0 です</translation>
    </message>
    <message>
        <source>the outermost element is not displayed</source>
        <translation>最も外側の要素が表示されません</translation>
    </message>
    <message>
        <source>its width, height and view box give the picture no scale</source>
        <translation>幅、高さ、viewBox から画像の拡大率が決まりません</translation>
    </message>
    <message>
        <source>the picture's address cannot be read</source>
        <translation>画像のアドレスを読み取れません</translation>
    </message>
    <message>
        <source>Elements are nested too deeply</source>
        <translation>要素の入れ子が深すぎます</translation>
    </message>
    <message>
        <source>The file makes too many elements</source>
        <translation>ファイルから作られる要素が多すぎます</translation>
    </message>
    <message>
        <source>The file makes too many layers</source>
        <translation>ファイルから作られるレイヤーが多すぎます</translation>
    </message>
    <message>
        <source>The file's elements need more memory than the limit of %1 MiB for a file of %2 KiB</source>
        <translation>ファイルの要素に必要なメモリが、%2 KiB のファイルの上限 %1 MiB を超えています</translation>
    </message>
    <message>
        <source>The file holds more elements than its size allows (%1 for a file of %2 KiB)</source>
        <translation>ファイルの要素数がサイズに対して多すぎます (%2 KiB のファイルに %1 個)</translation>
    </message>
    <message>
        <source>[line %1]</source>
        <translation>[%1 行目]</translation>
    </message>
    <message>
        <source>[line %1, &lt;%2&gt;]</source>
        <translation>[%1 行目, &lt;%2&gt;]</translation>
    </message>
    <message>
        <source>The picture of %1 x %2 pixels needs more than the %3 MB of embedded data that SVG readers take; save the SVG as a file to write the picture beside it</source>
        <translation>%1 x %2 ピクセルの画像には、SVG を読み込むソフトが受け付ける埋め込みデータ %3 MB を超える容量が必要です。画像をその横に書き出すには、SVG をファイルとして保存してください</translation>
    </message>
    <message>
        <source>Cannot create the picture file %1: %2</source>
        <translation>画像ファイル %1 を作成できません: %2</translation>
    </message>
    <message>
        <source>No free name for a picture file beside %1 in %2</source>
        <translation>%2 内の %1 の横に画像ファイル用の空いている名前がありません</translation>
    </message>
    <message>
        <source>Not kept by the SVG file: %1</source>
        <translation>SVG ファイルに保持されないもの: %1</translation>
    </message>
    <message>
        <source>Pictures too large to embed in the SVG file are written beside it as PNG files, which must stay in its folder: %1</source>
        <translation>SVG ファイルに埋め込むには大きすぎる画像は、その横に PNG ファイルとして書き出されます。これらは同じフォルダーに置いたままにしてください: %1</translation>
    </message>
    <message>
        <source>the path data does not start with a move</source>
        <translation>パスのデータが移動コマンドで始まっていません</translation>
    </message>
    <message>
        <source>The text has more than %1 characters</source>
        <translation>テキストが %1 文字を超えています</translation>
    </message>
    <message>
        <source>the file ends inside %1</source>
        <translation>%1 の途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>a value is no text</source>
        <translation>値がテキストではありません</translation>
    </message>
    <message>
        <source>a processing instruction</source>
        <translation>処理命令</translation>
    </message>
    <message>
        <source>the XML declaration</source>
        <translation>XML 宣言</translation>
    </message>
    <message>
        <source>a CDATA section</source>
        <translation>CDATA セクション</translation>
    </message>
    <message>
        <source>a comment</source>
        <translation>コメント</translation>
    </message>
    <message>
        <source>the document type declaration</source>
        <translation>文書型宣言</translation>
    </message>
    <message>
        <source>a start tag</source>
        <translation>開始タグ</translation>
    </message>
    <message>
        <source>The gradient has more than %1 stops</source>
        <translation>グラデーションの分岐点が %1 個を超えています</translation>
    </message>
    <message>
        <source>the element, before its end tag</source>
        <translation>要素 (終了タグの前)</translation>
    </message>
    <message>
        <source>a picture of %1 x %2 pixels is larger than %3 x %4 or %5 megapixels, the limit of a picture carried in other data</source>
        <translation>%1 x %2 ピクセルの画像は、他のデータに含まれる画像の上限 (%3 x %4 または %5 メガピクセル) を超えています</translation>
    </message>
    <message>
        <source>[Pixel data] palette index %1 beyond the %2 palette entries</source>
        <translation>[Pixel data] パレットの索引 %1 が %2 個のパレットエントリの範囲外です</translation>
    </message>
    <message>
        <source>the file ends inside its 14 bytes</source>
        <translation>14 バイトの途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>ファイルが空です</translation>
    </message>
    <message>
        <source>the file ends inside the header size field</source>
        <translation>ヘッダーサイズのフィールドの途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>the file ends before it</source>
        <translation>ファイルがその前で終わっています</translation>
    </message>
    <message>
        <source>unsupported header size %1</source>
        <translation>ヘッダーサイズ %1 には対応していません</translation>
    </message>
    <message>
        <source>the file ends inside the header of %1 bytes</source>
        <translation>%1 バイトのヘッダーの途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>invalid width %1</source>
        <translation>幅 %1 は無効です</translation>
    </message>
    <message>
        <source>invalid height %1</source>
        <translation>高さ %1 は無効です</translation>
    </message>
    <message>
        <source>image of %1 x %2 pixels is too large</source>
        <translation>%1 x %2 ピクセルの画像は大きすぎます</translation>
    </message>
    <message>
        <source>the file ends inside the %1 masks</source>
        <translation>%1 個のマスクの途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>the file ends before them</source>
        <translation>ファイルがその前で終わっています</translation>
    </message>
    <message>
        <source>%1 palette entries</source>
        <translation>パレットのエントリが %1 個</translation>
    </message>
    <message>
        <source>it would start at %1, past the end of the file</source>
        <translation>開始位置 %1 がファイルの終わりを越えています</translation>
    </message>
    <message>
        <source>the file ends after %1 of its %2 entries</source>
        <translation>ファイルが %2 個のエントリのうち %1 個で終わっています</translation>
    </message>
    <message>
        <source>unsupported compression %1</source>
        <translation>圧縮方式 %1 には対応していません</translation>
    </message>
    <message>
        <source>bit fields need 16 or 32 bits per pixel, not %1</source>
        <translation>ビットフィールドには 1 ピクセルあたり 16 または 32 ビットが必要です (%1 ではありません)</translation>
    </message>
    <message>
        <source>RLE8 needs 8 bits per pixel, not %1</source>
        <translation>RLE8 には 1 ピクセルあたり 8 ビットが必要です (%1 ではありません)</translation>
    </message>
    <message>
        <source>RLE4 needs 4 bits per pixel, not %1</source>
        <translation>RLE4 には 1 ピクセルあたり 4 ビットが必要です (%1 ではありません)</translation>
    </message>
    <message>
        <source>a compressed bitmap cannot be stored top-down</source>
        <translation>圧縮されたビットマップはトップダウンで格納できません</translation>
    </message>
    <message>
        <source>missing palette</source>
        <translation>パレットがありません</translation>
    </message>
    <message>
        <source>rows of %1 pixels are too long</source>
        <translation>%1 ピクセルの行は長すぎます</translation>
    </message>
    <message>
        <source>pixel data offset %1 beyond the end of the file</source>
        <translation>ピクセルデータのオフセット %1 がファイルの終わりを越えています</translation>
    </message>
    <message>
        <source>the file ends inside stored row %1 of %2</source>
        <translation>格納行 %1/%2 の途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>stored row %1 of %2 is cut short: %3 of its %4 bytes</source>
        <translation>格納行 %1/%2 が途中で切れています: %4 バイトのうち %3 バイト</translation>
    </message>
    <message>
        <source>[HDR resolution] the resolution line is not recognised</source>
        <translation>[HDR resolution] 解像度の行を認識できません</translation>
    </message>
    <message>
        <source>Unsupported image size!</source>
        <translation>対応していない画像サイズです!</translation>
    </message>
    <message>
        <source>scan line %1 of %2</source>
        <translation>走査線 %1/%2</translation>
    </message>
    <message>
        <source>the file ends inside %1; the data is neither flat nor in the 2, 2 run-length layout</source>
        <translation>%1 の途中でファイルが終わっています。データは非圧縮でも 2, 2 ランレングス形式でもありません</translation>
    </message>
    <message>
        <source>FileFormat</source>
        <translation>FileFormat</translation>
    </message>
    <message>
        <source>%1: a packet of length 0 in the %2 component at pixel %3</source>
        <translation>%1: 成分 %2 のピクセル %3 に長さ 0 のパケットがあります</translation>
    </message>
    <message>
        <source>%1: a run of %2 at pixel %3 of the %4 component passes the line's %5 pixels</source>
        <translation>%1: 成分 %4 のピクセル %3 にある長さ %2 のランが、行の %5 ピクセルを越えています</translation>
    </message>
    <message>
        <source>%1: %2 literal bytes at pixel %3 of the %4 component pass the line's %5 pixels</source>
        <translation>%1: 成分 %4 のピクセル %3 にある %2 バイトの非圧縮データが、行の %5 ピクセルを越えています</translation>
    </message>
    <message>
        <source>the file ends inside %1 (%2 component)</source>
        <translation>%1 の途中でファイルが終わっています (成分: %2)</translation>
    </message>
    <message>
        <source>a header line is longer than %1 bytes</source>
        <translation>ヘッダーの行が %1 バイトを超えています</translation>
    </message>
    <message>
        <source>the header is longer than %1 bytes</source>
        <translation>ヘッダーが %1 バイトを超えています</translation>
    </message>
    <message>
        <source>the file ends inside the magic line</source>
        <translation>シグネチャの行の途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>the file ends before the blank line that ends the header</source>
        <translation>ヘッダーの終わりを示す空行の前でファイルが終わっています</translation>
    </message>
    <message>
        <source>the file ends inside the resolution line</source>
        <translation>解像度の行の途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>empty picture of %1 x %2 pixels</source>
        <translation>%1 x %2 ピクセルの空の画像</translation>
    </message>
    <message>
        <source>picture of %1 x %2 pixels is too large</source>
        <translation>%1 x %2 ピクセルの画像は大きすぎます</translation>
    </message>
    <message>
        <source>the file holds %1 bytes of pixel data, %2 x %3 pixels need at least %4</source>
        <translation>ファイルのピクセルデータは %1 バイトですが、%2 x %3 ピクセルには少なくとも %4 バイトが必要です</translation>
    </message>
    <message>
        <source>[Frame header] image of %1 x %2 pixels needs more memory than %3 bytes of data can describe</source>
        <translation>[Frame header] %1 x %2 ピクセルの画像には、%3 バイトのデータで表せる以上のメモリが必要です</translation>
    </message>
    <message>
        <source>Can not create JpegFileStruct!</source>
        <translation>JpegFileStruct を作成できません!</translation>
    </message>
    <message>
        <source>Out of memory!</source>
        <translation>メモリが足りません!</translation>
    </message>
    <message>
        <source>[Frame header] image of %1 x %2 pixels exceeds the reader's limit</source>
        <translation>[Frame header] %1 x %2 ピクセルの画像は読み込みの上限を超えています</translation>
    </message>
    <message>
        <source>The colour profile is too large for a JPEG file!</source>
        <translation>カラープロファイルが JPEG ファイルには大きすぎます!</translation>
    </message>
    <message>
        <source>the file holds no document block</source>
        <translation>ファイルに文書ブロックがありません</translation>
    </message>
    <message>
        <source>The layer &quot;%1&quot; cannot be stored in this format yet.</source>
        <translation>レイヤー「%1」はまだこの形式では保存できません。</translation>
    </message>
    <message>
        <source>the file holds no composite image</source>
        <translation>ファイルに統合画像がありません</translation>
    </message>
    <message>
        <source>Read beyond of file!</source>
        <translation>ファイルの終わりを越えて読み込もうとしました!</translation>
    </message>
    <message>
        <source>Invalid block size!</source>
        <translation>ブロックサイズが正しくありません!</translation>
    </message>
    <message>
        <source>CRC error!</source>
        <translation>CRC エラー!</translation>
    </message>
    <message>
        <source>The PDF file would be larger than 2 GiB</source>
        <translation>PDF ファイルが 2 GiB を超えてしまいます</translation>
    </message>
    <message>
        <source>PDF dictionaries nested too deeply</source>
        <translation>PDF の辞書の入れ子が深すぎます</translation>
    </message>
    <message>
        <source>Chunk at %1</source>
        <translation>%1 のチャンク</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>シグネチャ</translation>
    </message>
    <message>
        <source>the file ends inside its 8 bytes</source>
        <translation>8 バイトの途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's length and type</source>
        <translation>チャンクの長さと種類の途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>the %1 chunk of %2 bytes runs past the end of the file before any IHDR chunk</source>
        <translation>%2 バイトの %1 チャンクが、IHDR チャンクより前にファイルの終わりを越えています</translation>
    </message>
    <message>
        <source>the chunk at %1 lies past the end of the file</source>
        <translation>%1 のチャンクがファイルの終わりより後にあります</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's %1 bytes of data</source>
        <translation>チャンクの %1 バイトのデータの途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's CRC</source>
        <translation>チャンクの CRC の途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>the file has no IHDR chunk</source>
        <translation>ファイルに IHDR チャンクがありません</translation>
    </message>
    <message>
        <source>the chunk holds %1 bytes, not 13</source>
        <translation>チャンクが 13 バイトではなく %1 バイトです</translation>
    </message>
    <message>
        <source>the stored CRC does not match the chunk</source>
        <translation>格納されている CRC がチャンクと一致しません</translation>
    </message>
    <message>
        <source>the file ends inside the %1 palette entries</source>
        <translation>%1 個のパレットエントリの途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>IDAT %1 of %2</source>
        <translation>IDAT %1/%2</translation>
    </message>
    <message>
        <source>the profile name has no end or no compression method follows it</source>
        <translation>プロファイル名に終わりがないか、その後に圧縮方式がありません</translation>
    </message>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>more than %1 directories</source>
        <translation>ディレクトリが %1 個を超えています</translation>
    </message>
    <message>
        <source>directories nested deeper than %1 levels</source>
        <translation>ディレクトリの入れ子が %1 階層を超えています</translation>
    </message>
    <message>
        <source>the directory at %1 lies outside the file of %2 bytes</source>
        <translation>%1 のディレクトリが %2 バイトのファイルの外にあります</translation>
    </message>
    <message>
        <source>the directory at %1 is reached twice</source>
        <translation>%1 のディレクトリが 2 回参照されています</translation>
    </message>
    <message>
        <source>%1 entries, more than %2</source>
        <translation>エントリが %1 個あり、%2 個を超えています</translation>
    </message>
    <message>
        <source>%1 entries run past the end of the file</source>
        <translation>%1 個のエントリがファイルの終わりを越えています</translation>
    </message>
    <message>
        <source>entry %1 (tag %2) holds %3 bytes at %4, past the end of the file</source>
        <translation>エントリ %1 (タグ %2) の %3 バイトが %4 にあり、ファイルの終わりを越えています</translation>
    </message>
    <message>
        <source>the colour filter repeat pattern is not two short values</source>
        <translation>カラーフィルターの繰り返しパターンが 2 つの SHORT 値ではありません</translation>
    </message>
    <message>
        <source>a colour filter pattern of %1 values without its repeat pattern</source>
        <translation>繰り返しパターンのない %1 個の値のカラーフィルターパターン</translation>
    </message>
    <message>
        <source>the colour filter pattern holds %1 values for a %2 x %3 repeat pattern</source>
        <translation>%2 x %3 の繰り返しパターンに対して、カラーフィルターパターンの値が %1 個です</translation>
    </message>
    <message>
        <source>a %1 x %2 colour filter repeat pattern</source>
        <translation>%1 x %2 のカラーフィルターの繰り返しパターン</translation>
    </message>
    <message>
        <source>Missing 'svg' section!</source>
        <translation>「svg」セクションがありません!</translation>
    </message>
    <message>
        <source>an element</source>
        <translation>要素</translation>
    </message>
    <message>
        <source>[Colour map] pixel value %1 outside the colour map (entries %2 to %3)</source>
        <translation>[Colour map] ピクセル値 %1 がカラーマップ (エントリ %2 ～ %3) の範囲外です</translation>
    </message>
    <message>
        <source>file shorter than a header</source>
        <translation>ファイルがヘッダーより短いです</translation>
    </message>
    <message>
        <source>colour-map type %1</source>
        <translation>カラーマップの種類 %1</translation>
    </message>
    <message>
        <source>image type %1</source>
        <translation>画像の種類 %1</translation>
    </message>
    <message>
        <source>colour-map entries of %1 bits</source>
        <translation>%1 ビットのカラーマップエントリ</translation>
    </message>
    <message>
        <source>colour-mapped image without a colour map</source>
        <translation>カラーマップのないカラーマップ画像</translation>
    </message>
    <message>
        <source>colour-map indices of %1 bits</source>
        <translation>%1 ビットのカラーマップの索引</translation>
    </message>
    <message>
        <source>true-colour pixels of %1 bits</source>
        <translation>%1 ビットのトゥルーカラーのピクセル</translation>
    </message>
    <message>
        <source>grey pixels of %1 bits</source>
        <translation>%1 ビットのグレーのピクセル</translation>
    </message>
    <message>
        <source>empty image of %1 x %2 pixels</source>
        <translation>%1 x %2 ピクセルの空の画像</translation>
    </message>
    <message>
        <source>image ID and colour map reach past the end of the file</source>
        <translation>画像 ID とカラーマップがファイルの終わりを越えています</translation>
    </message>
    <message>
        <source>the file ends after %1 of its %2 bytes</source>
        <translation>ファイルが %2 バイトのうち %1 バイトで終わっています</translation>
    </message>
    <message>
        <source>the file ends inside the image ID of %1 bytes</source>
        <translation>%1 バイトの画像 ID の途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>the file ends inside the colour map of %1 bytes</source>
        <translation>%1 バイトのカラーマップの途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>the file ends inside the run-length packets of stored row %1 of %2</source>
        <translation>格納行 %1/%2 のランレングスパケットの途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>Can not create TiffFileStruct!</source>
        <translation>TiffFileStruct を作成できません!</translation>
    </message>
    <message>
        <source>BigTIFF files are not supported!</source>
        <translation>BigTIFF ファイルには対応していません!</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>ヘッダー</translation>
    </message>
    <message>
        <source>the file ends inside the header</source>
        <translation>ヘッダーの途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>the first directory's offset %1 points into the header</source>
        <translation>最初のディレクトリのオフセット %1 がヘッダーの中を指しています</translation>
    </message>
    <message>
        <source>the first directory's offset %1 lies past the end of the file (%2 bytes)</source>
        <translation>最初のディレクトリのオフセット %1 がファイルの終わり (%2 バイト) を越えています</translation>
    </message>
    <message>
        <source>the directory at %1 has no entries</source>
        <translation>%1 のディレクトリにエントリがありません</translation>
    </message>
    <message>
        <source>the directory at %1 with %2 entries runs past the end of the file</source>
        <translation>%1 にある %2 エントリのディレクトリがファイルの終わりを越えています</translation>
    </message>
    <message>
        <source>the directory at %1 cannot be read</source>
        <translation>%1 のディレクトリを読み込めません</translation>
    </message>
    <message>
        <source>the directory is empty</source>
        <translation>ディレクトリが空です</translation>
    </message>
    <message>
        <source>Image width is zero!</source>
        <translation>画像の幅が 0 です!</translation>
    </message>
    <message>
        <source>Image height is zero!</source>
        <translation>画像の高さが 0 です!</translation>
    </message>
    <message>
        <source>Invalid bit depth!</source>
        <translation>ビット深度が正しくありません!</translation>
    </message>
    <message>
        <source>the directory has no StripOffsets or TileOffsets</source>
        <translation>ディレクトリに StripOffsets も TileOffsets もありません</translation>
    </message>
    <message>
        <source>unusable YCbCrSubSampling</source>
        <translation>使用できない YCbCrSubSampling</translation>
    </message>
    <message>
        <source>YCbCr samples of %1 bits</source>
        <translation>%1 ビットの YCbCr サンプル</translation>
    </message>
    <message>
        <source>unsupported PhotometricInterpretation %1</source>
        <translation>PhotometricInterpretation %1 には対応していません</translation>
    </message>
    <message>
        <source>2 samples a pixel and no PhotometricInterpretation or ExtraSamples</source>
        <translation>1 ピクセルあたり 2 サンプルで、PhotometricInterpretation も ExtraSamples もありません</translation>
    </message>
    <message>
        <source>%1 samples a pixel and no PhotometricInterpretation</source>
        <translation>1 ピクセルあたり %1 サンプルで、PhotometricInterpretation がありません</translation>
    </message>
    <message>
        <source>tile %1</source>
        <translation>タイル %1</translation>
    </message>
    <message>
        <source>strip %1</source>
        <translation>ストリップ %1</translation>
    </message>
    <message>
        <source>%1: its compressed data does not decode</source>
        <translation>%1: 圧縮データを復号できません</translation>
    </message>
    <message>
        <source>%1 ends inside its compressed data</source>
        <translation>%1 が圧縮データの途中で終わっています</translation>
    </message>
    <message>
        <source>%1 starts past the file</source>
        <translation>%1 がファイルの終わりより後から始まっています</translation>
    </message>
    <message>
        <source>%1 ends before its rows</source>
        <translation>%1 が行の前で終わっています</translation>
    </message>
    <message>
        <source>image size %1 x %2 exceeds the reader limits</source>
        <translation>画像サイズ %1 x %2 が読み込みの上限を超えています</translation>
    </message>
    <message>
        <source>palette images of %1-bit%2 samples are not supported</source>
        <translation>%1 ビット%2 サンプルのパレット画像には対応していません</translation>
    </message>
    <message>
        <source> floating-point</source>
        <translation> 浮動小数点</translation>
    </message>
    <message>
        <source>palette image without a colour map</source>
        <translation>カラーマップのないパレット画像</translation>
    </message>
    <message>
        <source>%1 colour map entries</source>
        <translation>カラーマップのエントリが %1 個</translation>
    </message>
    <message>
        <source>%1 samples per pixel are too few for the colour model</source>
        <translation>1 ピクセルあたり %1 サンプルでは、カラーモデルに対して少なすぎます</translation>
    </message>
    <message>
        <source>%1 samples per pixel</source>
        <translation>1 ピクセルあたり %1 サンプル</translation>
    </message>
    <message>
        <source>invalid tile size %1 x %2</source>
        <translation>タイルサイズ %1 x %2 は無効です</translation>
    </message>
    <message>
        <source>a stored row of %1 pixels is too long</source>
        <translation>%1 ピクセルの格納行が長すぎます</translation>
    </message>
    <message>
        <source>tiles of %1 x %2 are too large</source>
        <translation>%1 x %2 のタイルは大きすぎます</translation>
    </message>
    <message>
        <source>%1 offsets for %2 %3</source>
        <translation>%2 個の%3に対してオフセットが %1 個</translation>
    </message>
    <message>
        <source>tiles</source>
        <translation>タイル</translation>
    </message>
    <message>
        <source>strips</source>
        <translation>ストリップ</translation>
    </message>
    <message>
        <source>%1 runs past the file</source>
        <translation>%1 がファイルの終わりを越えています</translation>
    </message>
    <message>
        <source>the file would exceed 4 GiB, the largest size TIFF offsets can address</source>
        <translation>ファイルが TIFF のオフセットで扱える最大サイズ 4 GiB を超えてしまいます</translation>
    </message>
    <message>
        <source>Image types</source>
        <translation>画像の種類</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Select file to open</source>
        <translation>開くファイルを選択</translation>
    </message>
    <message>
        <source>Select one or more files to open</source>
        <translation>開くファイルを 1 つ以上選択</translation>
    </message>
    <message>
        <source>The layers of the source are kept; the result is added on top of them as a new layer.</source>
        <translation>元のファイルのレイヤーは保持され、結果はその上に新しいレイヤーとして追加されます。</translation>
    </message>
    <message>
        <source>The layers of the source are merged: the result is saved as one flat picture.</source>
        <translation>元のファイルのレイヤーは統合され、結果は 1 枚の統合画像として保存されます。</translation>
    </message>
    <message>
        <source>Transparency</source>
        <comment>Attention</comment>
        <translation>透明部分</translation>
    </message>
    <message>
        <source>Profile</source>
        <comment>Attention</comment>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>EXIF/IPTC</source>
        <comment>Attention</comment>
        <translation>EXIF/IPTC</translation>
    </message>
    <message>
        <source>Layers</source>
        <comment>Attention</comment>
        <translation>レイヤー</translation>
    </message>
    <message>
        <source>Not Raster Layers</source>
        <comment>Attention</comment>
        <translation>ラスター以外のレイヤー</translation>
    </message>
    <message>
        <source>Smart Objects</source>
        <comment>Attention</comment>
        <translation>スマートオブジェクト</translation>
    </message>
    <message>
        <source>Paths</source>
        <comment>Attention</comment>
        <translation>パス</translation>
    </message>
    <message>
        <source>Selections</source>
        <comment>Attention</comment>
        <translation>選択範囲</translation>
    </message>
    <message>
        <source>Color Space</source>
        <comment>Attention</comment>
        <translation>色空間</translation>
    </message>
    <message>
        <source>Bit Depth</source>
        <comment>Attention</comment>
        <translation>ビット深度</translation>
    </message>
    <message>
        <source>Zorpa Info</source>
        <comment>Attention</comment>
        <translation>Zorpa 情報</translation>
    </message>
    <message>
        <source>Writing to a file with the extension '%1' will lose the: %2,
Change the format to '%3'</source>
        <comment>Attention</comment>
        <translation>拡張子「%1」のファイルに書き出すと、次が失われます: %2。
形式を「%3」に変更しますか</translation>
    </message>
    <message>
        <source>Lost data</source>
        <comment>Attention</comment>
        <translation>失われるデータ</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>[RIFF] the chunks are damaged or cut short</source>
        <translation>[RIFF] チャンクが破損しているか、途中で切れています</translation>
    </message>
    <message>
        <source>[ANMF] the file holds no frame to show</source>
        <translation>[ANMF] ファイルに表示できるフレームがありません</translation>
    </message>
    <message>
        <source>[image data] the data ends inside the picture</source>
        <translation>[image data] 画像の途中でデータが終わっています</translation>
    </message>
    <message>
        <source>[image data] the bitstream does not decode</source>
        <translation>[image data] ビットストリームを復号できません</translation>
    </message>
    <message>
        <source>[image data] the bitstream uses a feature libwebp does not decode</source>
        <translation>[image data] ビットストリームに libwebp が復号できない機能が使われています</translation>
    </message>
    <message>
        <source>[image data] the bitstream does not decode (status %1)</source>
        <translation>[image data] ビットストリームを復号できません (状態 %1)</translation>
    </message>
    <message>
        <source>[RIFF] the file cannot be read from its start</source>
        <translation>[RIFF] ファイルを先頭から読み込めません</translation>
    </message>
    <message>
        <source>[RIFF] %1 of the file's %2 bytes could be read</source>
        <translation>[RIFF] ファイルの %2 バイトのうち %1 バイトしか読み込めませんでした</translation>
    </message>
    <message>
        <source>[RIFF] the chunks or the header of the first frame do not read</source>
        <translation>[RIFF] チャンクまたは最初のフレームのヘッダーを読み込めません</translation>
    </message>
    <message>
        <source>The image cannot be converted to RGB.</source>
        <translation>画像を RGB に変換できません。</translation>
    </message>
    <message>
        <source>The image is too large for WebP (at most 16383 pixels a side).</source>
        <translation>画像が WebP には大きすぎます (1 辺 16383 ピクセルまで)。</translation>
    </message>
    <message>
        <source>WebP encoding failed (error %1).</source>
        <translation>WebP のエンコードに失敗しました (エラー %1)。</translation>
    </message>
    <message>
        <source>The text takes too many measurements to lay out</source>
        <translation>テキストのレイアウトに必要な計測が多すぎます</translation>
    </message>
    <message>
        <source>the image data does not inflate (%1)</source>
        <translation>画像データを展開できません (%1)</translation>
    </message>
    <message>
        <source>the directory at %1 lies past the end of the file (%2 bytes)</source>
        <translation>%1 のディレクトリがファイルの終わり (%2 バイト) より後にあります</translation>
    </message>
    <message>
        <source>the directory at %1 with %2 entries runs past the end of the file (%3 bytes)</source>
        <translation>%1 にある %2 エントリのディレクトリがファイルの終わり (%3 バイト) を越えています</translation>
    </message>
    <message>
        <source>the %1 values of tag %2%3 at offset %4 run past the end of the file (%5 bytes)</source>
        <translation>オフセット %4 にあるタグ %2%3 の %1 個の値がファイルの終わり (%5 バイト) を越えています</translation>
    </message>
    <message>
        <source>document path (not read back as a path)</source>
        <translation>文書のパス (読み込み時にパスとしては戻りません)</translation>
    </message>
    <message>
        <source>its Deflate data does not inflate (%1)</source>
        <translation>Deflate データを展開できません (%1)</translation>
    </message>
    <message>
        <source>IDAT chunks are not consecutive!</source>
        <translation>IDAT チャンクが連続していません!</translation>
    </message>
    <message>
        <source>Missing 'IDAT' chunk!</source>
        <translation>「IDAT」チャンクがありません!</translation>
    </message>
    <message>
        <source>Missing 'IEND' chunk!</source>
        <translation>「IEND」チャンクがありません!</translation>
    </message>
    <message>
        <source>Invalid color type!</source>
        <translation>カラータイプが正しくありません!</translation>
    </message>
    <message>
        <source>Unknown compression method!</source>
        <translation>不明な圧縮方式です!</translation>
    </message>
    <message>
        <source>Unknown filter method!</source>
        <translation>不明なフィルター方式です!</translation>
    </message>
    <message>
        <source>Unknown interlace method!</source>
        <translation>不明なインターレース方式です!</translation>
    </message>
    <message>
        <source>Invalid palette size!</source>
        <translation>パレットのサイズが正しくありません!</translation>
    </message>
    <message>
        <source>Unknown profile compression method!</source>
        <translation>不明なプロファイル圧縮方式です!</translation>
    </message>
    <message>
        <source>the %1 values of tag %2 at offset %3 run past the end of the file (%4 bytes), and tag %5 after them is not read</source>
        <translation>オフセット %3 にあるタグ %2 の %1 個の値がファイルの終わり (%4 バイト) を越えており、その後のタグ %5 は読み込まれません</translation>
    </message>
    <message>
        <source>the %1 values of tag %2 at offset %3 run past the end of the file (%4 bytes)</source>
        <translation>オフセット %3 にあるタグ %2 の %1 個の値がファイルの終わり (%4 バイト) を越えています</translation>
    </message>
    <message>
        <source>The file's texts need more memory than the limit of %1 MiB for a file of %2 KiB</source>
        <translation>ファイルのテキストには、%2 KiB のファイルに対する上限 %1 MiB を超えるメモリが必要です</translation>
    </message>
    <message>
        <source>the value of tag %1 at offset %2 runs past the end of the file (%3 bytes)</source>
        <translation>オフセット %2 のタグ %1 の値がファイルの終端 (%3 バイト) を越えています</translation>
    </message>
    <message>
        <source>, and tag %1 after it is not read</source>
        <translation>。その後のタグ %1 は読み込まれません</translation>
    </message>
    <message>
        <source>the file ends before the sensor data does</source>
        <translation>センサーデータの終わりより前にファイルが終わっています</translation>
    </message>
    <message>
        <source>Work Path</source>
        <translation>作業用パス</translation>
    </message>
    <message>
        <source>Layer and mask information</source>
        <translation>レイヤーとマスクの情報</translation>
    </message>
    <message>
        <source>Color mode data</source>
        <translation>カラーモードデータ</translation>
    </message>
    <message>
        <source>Image resources</source>
        <translation>画像リソース</translation>
    </message>
    <message>
        <source>Image resource</source>
        <translation>画像リソース</translation>
    </message>
    <message>
        <source>Image data</source>
        <translation>画像データ</translation>
    </message>
    <message>
        <source>Layer record</source>
        <translation>レイヤーレコード</translation>
    </message>
    <message>
        <source>Layer tree</source>
        <translation>レイヤーツリー</translation>
    </message>
    <message>
        <source>Global block</source>
        <translation>グローバルブロック</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>レイヤー</translation>
    </message>
    <message>
        <source>block</source>
        <translation>ブロック</translation>
    </message>
    <message>
        <source>channel</source>
        <translation>チャンネル</translation>
    </message>
    <message>
        <source>the offset of the next directory at %1 runs past the end of the file (%2 bytes)</source>
        <translation>%1 にある次のディレクトリのオフセットがファイルの終わり (%2 バイト) を越えています</translation>
    </message>
    <message>
        <source>The file makes more than %1 elements (copies that &quot;use&quot; makes included), the limit of one SVG file</source>
        <translation>ファイルが %1 個を超える要素（「use」によるコピーを含む）を生成します。これは SVG ファイル 1 つの上限です</translation>
    </message>
    <message>
        <source>The file makes more than %1 layers, the limit of one SVG file</source>
        <translation>ファイルが %1 枚を超えるレイヤーを生成します。これは SVG ファイル 1 つの上限です</translation>
    </message>
    <message>
        <source>oval radial gradients (drawn as circles)</source>
        <translation>楕円形の円形グラデーション（円として描画）</translation>
    </message>
    <message>
        <source>gradient strokes (drawn in one colour)</source>
        <translation>グラデーションの線（単色で描画）</translation>
    </message>
    <message>
        <source>outlines of text (not drawn)</source>
        <translation>テキストの輪郭線（描画されません）</translation>
    </message>
    <message>
        <source>focal radii of radial gradients (taken as 0)</source>
        <translation>円形グラデーションの焦点半径（0 として扱う）</translation>
    </message>
    <message>
        <source>blend modes (mix-blend-mode, drawn normal)</source>
        <translation>描画モード（mix-blend-mode、通常で描画）</translation>
    </message>
    <message>
        <source>text flowed into a shape (drawn on one line)</source>
        <translation>図形内に流し込まれたテキスト（1 行で描画）</translation>
    </message>
    <message>
        <source>letter spacing of text</source>
        <translation>テキストの文字間隔</translation>
    </message>
    <message>
        <source>The file is larger than the program opens.</source>
        <translation>ファイルがプログラムで開ける大きさを超えています。</translation>
    </message>
    <message>
        <source>Drawn otherwise than the source SVG file says, and written as drawn: %1</source>
        <translation>元の SVG ファイルの指定とは異なって描画され、描画されたとおりに書き出されます: %1</translation>
    </message>
    <message>
        <source>gradient fills of text (drawn in one colour)</source>
        <translation>テキストのグラデーション塗り（単色で描画）</translation>
    </message>
    <message>
        <source>stroke widths between whole pixels (rounded)</source>
        <translation>整数ピクセルでない線幅（丸めて描画）</translation>
    </message>
    <message>
        <source>outlines of text</source>
        <translation>テキストの輪郭線</translation>
    </message>
    <message>
        <source>Drawn as the source SVG file says, but only an SVG file keeps: %1</source>
        <translation>元の SVG ファイルのとおりに描画されますが、SVG ファイルでしか保持されません: %1</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, before it</source>
        <translation>ファイルが %1 バイトで、その前で終わっています</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the %2 segment before it</source>
        <translation>ファイルが %1 バイトで、その前の %2 セグメントの途中で終わっています</translation>
    </message>
    <message>
        <source>the directory of its entries cannot be read</source>
        <translation>エントリのディレクトリを読み取れません</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, before the directory of its entries</source>
        <translation>ファイルが %1 バイトで、エントリのディレクトリより前で終わっています</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the entry “%2” and before the directory of its entries</source>
        <translation>ファイルが %1 バイトで、エントリ「%2」の途中、エントリのディレクトリより前で終わっています</translation>
    </message>
    <message>
        <source>Frame header</source>
        <translation>フレームヘッダー</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>アーカイブ</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the directory of its entries</source>
        <translation>ファイルが %1 バイトで、エントリのディレクトリの途中で終わっています</translation>
    </message>
    <message>
        <source>The folder %1 does not exist: %2 cannot be saved there</source>
        <translation>フォルダー %1 は存在しません。%2 をそこに保存できません</translation>
    </message>
    <message>
        <source>its compressed data goes on past its %1 bytes</source>
        <translation>圧縮データが本来の %1 バイトを超えて続いています</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>This filter does not work on the smart object.</source>
        <translation>このエフェクトはスマートオブジェクトでは使えません。</translation>
    </message>
    <message>
        <source>Smart Filter</source>
        <translation>スマートフィルター</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>レイヤー %1</translation>
    </message>
    <message>
        <source>Alpha %1</source>
        <translation>アルファ %1</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>グループ %1</translation>
    </message>
</context>
<context>
    <name>Gradient</name>
    <message>
        <source>New Gradient</source>
        <translation>新しいグラデーション</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Do you want to delete %1?</source>
        <translation>%1 を削除しますか?</translation>
    </message>
    <message>
        <source>Import Gradients Library</source>
        <translation>グラデーションライブラリを読み込む</translation>
    </message>
    <message>
        <source>Importing %1 replaces your gradients. Do you want to continue?</source>
        <translation>%1 を読み込むと現在のグラデーションが置き換えられます。続行しますか?</translation>
    </message>
    <message>
        <source>Gradients Library Files</source>
        <translation>グラデーションライブラリファイル</translation>
    </message>
    <message>
        <source>Export Gradients Library</source>
        <translation>グラデーションライブラリを書き出す</translation>
    </message>
    <message>
        <source>Reverse Gradient</source>
        <translation>グラデーションを反転</translation>
    </message>
</context>
<context>
    <name>GradientLibrary</name>
    <message>
        <source>New Gradient</source>
        <translation>新しいグラデーション</translation>
    </message>
    <message>
        <source>Delete Gradient</source>
        <translation>グラデーションを削除</translation>
    </message>
    <message>
        <source>Import Library</source>
        <translation>ライブラリを読み込む</translation>
    </message>
    <message>
        <source>Export Library</source>
        <translation>ライブラリを書き出す</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
</context>
<context>
    <name>GradientEditor</name>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
</context>
<context>
    <name>ImageWindow</name>
    <message>
        <source>After</source>
        <translation>適用後</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>適用前</translation>
    </message>
</context>
<context>
    <name>Guidelines</name>
    <message>
        <source>Guidelines is locked</source>
        <translation>ガイドはロックされています</translation>
    </message>
</context>
<context>
    <name>ColorDialog</name>
    <message>
        <source>Select Color</source>
        <translation>色を選択</translation>
    </message>
    <message>
        <source>ColorDialog</source>
        <translation>ColorDialog</translation>
    </message>
    <message>
        <source>Web Colors #</source>
        <translation>Web カラー #</translation>
    </message>
    <message>
        <source>Current color</source>
        <translation>現在の色</translation>
    </message>
    <message>
        <source>Previous color</source>
        <translation>前の色</translation>
    </message>
    <message>
        <source>Before the previous color</source>
        <translation>前の前の色</translation>
    </message>
    <message>
        <source>Add to Custom Colors</source>
        <translation>カスタムカラーに追加</translation>
    </message>
    <message>
        <source>Custom colors</source>
        <translation>カスタムカラー</translation>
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
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>ZorpaImage</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Processing image</source>
        <translation>画像を処理しています</translation>
    </message>
    <message>
        <source>Error: unknown plugin mode</source>
        <translation>エラー: 不明なプラグインモードです</translation>
    </message>
    <message>
        <source>The parameters of this effect are too long to keep for the host application</source>
        <translation>この効果のパラメーターは長すぎて、ホストアプリケーション用に保持できません</translation>
    </message>
    <message>
        <source>Error of parsing of parameter block</source>
        <translation>パラメーターブロックの解析エラー</translation>
    </message>
    <message>
        <source>Error of opening of archive</source>
        <translation>アーカイブを開く際にエラーが発生しました</translation>
    </message>
    <message>
        <source>Error loading image data from host application</source>
        <translation>ホストアプリケーションからの画像データの読み込みエラー</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>ホストアプリケーションへの画像データの書き戻しエラー</translation>
    </message>
    <message>
        <source>The parameters from the host application cannot be used</source>
        <translation>ホストアプリケーションからのパラメーターは使用できません</translation>
    </message>
</context>
<context>
    <name>NewsButton</name>
    <message>
        <source>Notifications</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>Notifications_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;お知らせ&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;プログラムに関するニュース: 新しいフレーム、アップデート、お得な情報。</translation>
    </message>
</context>
<context>
    <name>NewsWidgetsContainer</name>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>There is no news yet.</source>
        <translation>まだお知らせはありません。</translation>
    </message>
    <message>
        <source>There is no news: no news feed is set up.</source>
        <translation>お知らせはありません: ニュースフィードが設定されていません。</translation>
    </message>
</context>
<context>
    <name>PrintFilter</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>No printer found</source>
        <translation>プリンターが見つかりません</translation>
    </message>
    <message>
        <source>PDF file</source>
        <translation>PDF ファイル</translation>
    </message>
    <message>
        <source>The PDF file could not be written: %1</source>
        <translation>PDF ファイルを書き出せませんでした: %1</translation>
    </message>
    <message>
        <source>Print to a PDF file</source>
        <translation>PDF ファイルに印刷</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF ファイル (*.pdf)</translation>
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
        <translation>インチ</translation>
    </message>
    <message>
        <source>Document Profile</source>
        <translation>ドキュメントのプロファイル</translation>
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
        <translation>in</translation>
    </message>
</context>
<context>
    <name>PostSignUI</name>
    <message>
        <source>Text</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>Click to choose your own picture</source>
        <translation>クリックして自分の画像を選択</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>pixels</source>
        <translation>ピクセル</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>インチ</translation>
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
        <translation>ポイント</translation>
    </message>
    <message>
        <source>picas</source>
        <translation>パイカ</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>パーセント</translation>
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
        <translation>インチ</translation>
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
        <translation>グレースケール</translation>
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
        <translation>作業用 %1 - %2</translation>
    </message>
    <message>
        <source>Display%1 - %2</source>
        <translation>ディスプレイ%1 - %2</translation>
    </message>
    <message>
        <source>Import profile</source>
        <translation>プロファイルを読み込む</translation>
    </message>
    <message>
        <source>Incompatible profile color space</source>
        <translation>プロファイルの色空間が合いません</translation>
    </message>
</context>
<context>
    <name>SaveOptionsBMPClass</name>
    <message>
        <source>Save as BMP:</source>
        <translation>BMP で保存:</translation>
    </message>
    <message>
        <source>Flip row order</source>
        <translation>行の順序を反転</translation>
    </message>
    <message>
        <source>Compress (RLE)</source>
        <translation>圧縮 (RLE)</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>透明部分</translation>
    </message>
</context>
<context>
    <name>SaveOptionsTGAClass</name>
    <message>
        <source>Save as TGA:</source>
        <translation>TGA で保存:</translation>
    </message>
    <message>
        <source>Compress (RLE)</source>
        <translation>圧縮 (RLE)</translation>
    </message>
    <message>
        <source>Flip row order</source>
        <translation>行の順序を反転</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>透明部分</translation>
    </message>
    <message>
        <source>Packed</source>
        <translation>パック</translation>
    </message>
</context>
<context>
    <name>WorkSpaceWindow</name>
    <message>
        <source>Blending Options...</source>
        <translation>レイヤースタイルの設定...</translation>
    </message>
    <message>
        <source>Blending Options</source>
        <translation>レイヤースタイルの設定</translation>
    </message>
</context>
<context>
    <name>Adjustments</name>
    <message>
        <source>Levels</source>
        <translation>レベル補正</translation>
    </message>
    <message>
        <source>Curves</source>
        <translation>トーンカーブ</translation>
    </message>
    <message>
        <source>Brightness/Contrast</source>
        <translation>明るさ・コントラスト</translation>
    </message>
    <message>
        <source>Vibrance/Saturation</source>
        <translation>自然な彩度・彩度</translation>
    </message>
    <message>
        <source>HueSaturation</source>
        <translation>色相・彩度</translation>
    </message>
    <message>
        <source>ColorBalance</source>
        <translation>カラーバランス</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>階調の反転</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>2 階調化</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>ポスタリゼーション</translation>
    </message>
    <message>
        <source>Black &amp;&amp; White</source>
        <translation>白黒</translation>
    </message>
    <message>
        <source>PhotoFilter</source>
        <translation>レンズフィルター</translation>
    </message>
    <message>
        <source>GradientMapSolid</source>
        <translation>グラデーションマップ</translation>
    </message>
    <message>
        <source>GradientMapNoise</source>
        <translation>グラデーションマップ (ノイズ)</translation>
    </message>
    <message>
        <source>SelectiveColor</source>
        <translation>特定色域の選択</translation>
    </message>
    <message>
        <source>3D LUT</source>
        <translation>3D LUT</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>露光量</translation>
    </message>
</context>
<context>
    <name>Adj_HueSaturation</name>
    <message>
        <source>Master</source>
        <translation>マスター</translation>
    </message>
    <message>
        <source>Reds</source>
        <translation>レッド系</translation>
    </message>
    <message>
        <source>Yellows</source>
        <translation>イエロー系</translation>
    </message>
    <message>
        <source>Greens</source>
        <translation>グリーン系</translation>
    </message>
    <message>
        <source>Cyans</source>
        <translation>シアン系</translation>
    </message>
    <message>
        <source>Blues</source>
        <translation>ブルー系</translation>
    </message>
    <message>
        <source>Magentas</source>
        <translation>マゼンタ系</translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation>色付け</translation>
    </message>
    <message>
        <source>HueColorize</source>
        <translation>色相</translation>
    </message>
    <message>
        <source>SaturationColorize</source>
        <translation>彩度</translation>
    </message>
    <message>
        <source>LighnessColorize</source>
        <translation>明度</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>色相</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>彩度</translation>
    </message>
    <message>
        <source>Lighness</source>
        <translation>明度</translation>
    </message>
</context>
<context>
    <name>SelectiveColorUIClass</name>
    <message>
        <source>Reds</source>
        <translation>レッド系</translation>
    </message>
    <message>
        <source>Yellows</source>
        <translation>イエロー系</translation>
    </message>
    <message>
        <source>Greens</source>
        <translation>グリーン系</translation>
    </message>
    <message>
        <source>Cyans</source>
        <translation>シアン系</translation>
    </message>
    <message>
        <source>Blues</source>
        <translation>ブルー系</translation>
    </message>
    <message>
        <source>Magentas</source>
        <translation>マゼンタ系</translation>
    </message>
    <message>
        <source>Whites</source>
        <translation>ホワイト系</translation>
    </message>
    <message>
        <source>Neutrals</source>
        <translation>ニュートラル系</translation>
    </message>
    <message>
        <source>Blacks</source>
        <translation>ブラック系</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>カラー</translation>
    </message>
    <message>
        <source>Relative</source>
        <translation>相対値</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>ブラック</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>シアン</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>マゼンタ</translation>
    </message>
    <message>
        <source>Yallow</source>
        <translation>イエロー</translation>
    </message>
</context>
<context>
    <name>PhotoFilter</name>
    <message>
        <source>Warming Filter (85)</source>
        <translation>暖色系 (85)</translation>
    </message>
    <message>
        <source>Warming Filter (LBA)</source>
        <translation>暖色系 (LBA)</translation>
    </message>
    <message>
        <source>Warming Filter(81)</source>
        <translation>暖色系 (81)</translation>
    </message>
    <message>
        <source>Cooling Filter (80)</source>
        <translation>寒色系 (80)</translation>
    </message>
    <message>
        <source>Cooling Filter (LBB)</source>
        <translation>寒色系 (LBB)</translation>
    </message>
    <message>
        <source>Cooling Filter (82)</source>
        <translation>寒色系 (82)</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>レッド</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>オレンジ</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>イエロー</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>グリーン</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>シアン</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>ブルー</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>バイオレット</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>マゼンタ</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>セピア</translation>
    </message>
    <message>
        <source>Deep Red (85)</source>
        <translation>ディープレッド (85)</translation>
    </message>
    <message>
        <source>Deep Blue (85)</source>
        <translation>ディープブルー (85)</translation>
    </message>
    <message>
        <source>Deep Emerald (85)</source>
        <translation>ディープエメラルド (85)</translation>
    </message>
    <message>
        <source>Deep Yellow (85)</source>
        <translation>ディープイエロー (85)</translation>
    </message>
    <message>
        <source>Underwater</source>
        <translation>水中</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>フィルター</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>outlineForeground_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;フィルターの色&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;カラー見本をクリックしてフィルターの色を選びます。</translation>
    </message>
    <message>
        <source>Lightness Coefficient</source>
        <translation>適用量</translation>
    </message>
    <message>
        <source>Preserve Luminocity</source>
        <translation>輝度を保持</translation>
    </message>
</context>
<context>
    <name>CombinerUI</name>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>描画モード</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>塗りの不透明度</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>チャンネル</translation>
    </message>
    <message>
        <source>Blend If</source>
        <translation>ブレンド条件</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>このレイヤー</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>下になっているレイヤー</translation>
    </message>
</context>
<context>
    <name>EmbossEffect</name>
    <message>
        <source>Bevel</source>
        <translation>ベベル</translation>
    </message>
    <message>
        <source>BaseEmboss</source>
        <translation>エンボス</translation>
    </message>
    <message>
        <source>Scarf</source>
        <translation>スカーフ</translation>
    </message>
</context>
<context>
    <name>Exposure</name>
    <message>
        <source>Exposure</source>
        <translation>露光量</translation>
    </message>
</context>
<context>
    <name>Brushes</name>
    <message>
        <source>Defaults</source>
        <translation>既定値</translation>
    </message>
    <message>
        <source>Point Sample</source>
        <translation>指定したピクセル</translation>
    </message>
    <message>
        <source>3 x 3 Average</source>
        <translation>3 x 3 ピクセルの平均</translation>
    </message>
    <message>
        <source>5 x 5 Average</source>
        <translation>5 x 5 ピクセルの平均</translation>
    </message>
    <message>
        <source>11 x 11 Average</source>
        <translation>11 x 11 ピクセルの平均</translation>
    </message>
    <message>
        <source>31 x 31 Average</source>
        <translation>31 x 31 ピクセルの平均</translation>
    </message>
    <message>
        <source>51 x 51 Average</source>
        <translation>51 x 51 ピクセルの平均</translation>
    </message>
    <message>
        <source>Show Sampling Ring</source>
        <translation>サンプルリングを表示</translation>
    </message>
</context>
<context>
    <name>SampleTab</name>
    <message>
        <source>Fit To View</source>
        <translation>ビューに合わせる</translation>
    </message>
    <message>
        <source>Fill View</source>
        <translation>ビューを埋める</translation>
    </message>
</context>
<context>
    <name>ChannelType</name>
    <message>
        <source>Red</source>
        <translation>レッド</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>グリーン</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>ブルー</translation>
    </message>
</context>
<context>
    <name>Adj_LUTedit_UIClass</name>
    <message>
        <source>1D LUT</source>
        <translation>1D LUT</translation>
    </message>
    <message>
        <source>3D LUT</source>
        <translation>3D LUT</translation>
    </message>
    <message>
        <source>All channels</source>
        <translation>すべてのチャンネル</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>チャンネル</translation>
    </message>
    <message>
        <source>Clear state by setting linear data</source>
        <translation>線形データに戻す</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Color Model</source>
        <translation>カラーモデル</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>コメント</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>著作権</translation>
    </message>
    <message>
        <source>Created by</source>
        <translation>作成者</translation>
    </message>
    <message>
        <source>Creating</source>
        <translation>新規作成</translation>
    </message>
    <message>
        <source>Cube dimension</source>
        <translation>キューブのサイズ</translation>
    </message>
    <message>
        <source>Curve table size</source>
        <translation>カーブテーブルのサイズ</translation>
    </message>
    <message>
        <source>Deselect all grid nodes</source>
        <translation>すべてのグリッド点の選択を解除</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>選択解除</translation>
    </message>
    <message>
        <source>Error during saving of file</source>
        <translation>ファイルの保存中にエラーが発生しました</translation>
    </message>
    <message>
        <source>Error: cube size is not the square of hald-level</source>
        <translation>エラー: キューブのサイズが Hald レベルの 2 乗ではありません</translation>
    </message>
    <message>
        <source>Exit with saving to preset</source>
        <translation>プリセットに保存して終了</translation>
    </message>
    <message>
        <source>Exit without saving</source>
        <translation>保存せずに終了</translation>
    </message>
    <message>
        <source>Export LUT to specified file</source>
        <translation>LUT をファイルに書き出す</translation>
    </message>
    <message>
        <source>Export LUT</source>
        <translation>LUT を書き出す</translation>
    </message>
    <message>
        <source>File name not specified</source>
        <translation>ファイル名が指定されていません</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>ファイル名:</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>形式</translation>
    </message>
    <message>
        <source>Interpolation method</source>
        <translation>補間方法</translation>
    </message>
    <message>
        <source>Invalid preset name</source>
        <translation>プリセット名が正しくありません</translation>
    </message>
    <message>
        <source>LUT Editor</source>
        <translation>LUT エディター</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Luminance correction of current node</source>
        <translation>現在の点の輝度補正</translation>
    </message>
    <message>
        <source>Make Hald Image and write to file</source>
        <translation>Hald 画像を作成してファイルに書き出す</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>方法</translation>
    </message>
    <message>
        <source>No data to save</source>
        <translation>保存するデータがありません</translation>
    </message>
    <message>
        <source>Node Grid Size</source>
        <translation>グリッドのサイズ</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>元の画像</translation>
    </message>
    <message>
        <source>Overwrite preset?</source>
        <translation>プリセットを上書きしますか?</translation>
    </message>
    <message>
        <source>Preset name not specified</source>
        <translation>プリセット名が指定されていません</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>品質</translation>
    </message>
    <message>
        <source>Restore of initial state</source>
        <translation>最初の状態に戻す</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Save to Hald image</source>
        <translation>Hald 画像として保存</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Select all grid nodes</source>
        <translation>すべてのグリッド点を選択</translation>
    </message>
    <message>
        <source>Sizes</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Tetrahedral</source>
        <translation>四面体</translation>
    </message>
    <message>
        <source>Text data</source>
        <translation>テキストデータ</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>タイトル</translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation>トライリニア</translation>
    </message>
    <message>
        <source>Write to file</source>
        <translation>ファイルに書き出す</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>Very Low</source>
        <translation>最低</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>中</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Very High</source>
        <translation>最高</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>最大</translation>
    </message>
</context>
<context>
    <name>PostSignUIClass</name>
    <message>
        <source>Use Sign</source>
        <translation>追加:</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>輪郭</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>フォント</translation>
    </message>
    <message>
        <source>Bold Style</source>
        <translation>太字</translation>
    </message>
    <message>
        <source>Italic Style</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>下線</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>Font</comment>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Stretch, %</source>
        <translation>字間, %</translation>
    </message>
    <message>
        <source>Image Scale</source>
        <comment>Font</comment>
        <translation>拡大率</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>グレースケール</translation>
    </message>
    <message>
        <source>Turn 90</source>
        <translation>90°回転</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>signImageBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;画像&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;サンプルをクリックすると自分の画像を読み込めます（透過PNGが最適です）。</translation>
    </message>
    <message>
        <source>page_Text Use Text</source>
        <translation>チェックボックスをオンにすると、画像にテキストや透かしを追加できます。</translation>
    </message>
    <message>
        <source>signColorBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;テキスト&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;&lt;b&gt;テキスト&lt;/b&gt; チェックボックスをオンにして、欄にテキストを入力します。</translation>
    </message>
    <message>
        <source>signTextBody_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;テキスト&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;欄にテキストを入力し (250 文字まで)、&lt;b&gt;Enter&lt;/b&gt; キーを押します。</translation>
    </message>
    <message>
        <source>signColorText_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;テキスト&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;テキストの色を変えるには、カラー見本をクリックしてダイアログで新しい色を選びます。</translation>
    </message>
    <message>
        <source>signColorOutline_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;輪郭&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;カラー見本をクリックして開くダイアログで、外側の光彩の色を変更できます。&lt;br&gt;右クリックすると色がリセットされ、見本が空になります。</translation>
    </message>
    <message>
        <source>signFontBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;フォント&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;ドロップダウンリストには、テキストの入力に使えるシステムフォントが表示されます。</translation>
    </message>
    <message>
        <source>signFontName_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;フォント&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;ドロップダウンリストには、テキストの入力に使えるシステムフォントが表示されます。</translation>
    </message>
    <message>
        <source>signFontBold_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;太字&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;テキストを太字にします。</translation>
    </message>
    <message>
        <source>signFontItalic_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;斜体&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;テキストを斜体にします。</translation>
    </message>
    <message>
        <source>signFontUnderline_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;下線&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;テキストに下線を引きます。</translation>
    </message>
    <message>
        <source>signFontSize_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;サイズ&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;文字のサイズを設定します。</translation>
    </message>
    <message>
        <source>signFontStretch_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;字間&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;文字の間隔を変えて、テキストを詰めたり広げたりします。</translation>
    </message>
    <message>
        <source>signImgScale_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;拡大率&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;挿入した画像のサイズを変更します。</translation>
    </message>
    <message>
        <source>signImgGrayscale_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;グレースケール&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;チェックボックスをオンにすると、挿入した画像が白黒になります。</translation>
    </message>
    <message>
        <source>signOpacity_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;不透明度&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;テキストまたは画像の透明度を設定します。</translation>
    </message>
    <message>
        <source>signLocationBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;位置&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;矢印で文字の位置を決めます。テキストや画像はどの辺にも寄せられ、斜めの矢印で角に揃えたり、画像の中央に置いたりできます。</translation>
    </message>
</context>
<context>
    <name>StyleName</name>
    <message>
        <source>ModernDarkShadow</source>
        <translation>ダーク</translation>
    </message>
    <message>
        <source>ModernLightShadow</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>ModernMidShadow</source>
        <translation>ミディアム</translation>
    </message>
    <message>
        <source>ModernStyle</source>
        <translation>ライト（フラット）</translation>
    </message>
    <message>
        <source>ModernGray</source>
        <translation>グレー（フラット）</translation>
    </message>
    <message>
        <source>ZorpaStyle</source>
        <translation>クラシック（ライト）</translation>
    </message>
    <message>
        <source>MidStyle</source>
        <translation>クラシック（ミディアム）</translation>
    </message>
    <message>
        <source>DarkStyle</source>
        <translation>クラシック（ダーク）</translation>
    </message>
</context>
<context>
    <name>ColorComponentClass</name>
    <message>
        <source>ColorComponent_Sliders_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;色の成分&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;スライダーをドラッグするか値を入力して、その色の成分を変更します。</translation>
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
        <translation>グレースケール</translation>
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
        <translation>通過</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>通常</translation>
    </message>
    <message>
        <source>Dissolve</source>
        <translation>ディザ合成</translation>
    </message>
    <message>
        <source>Darken</source>
        <translation>比較 (暗)</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>乗算</translation>
    </message>
    <message>
        <source>Color Burn</source>
        <translation>焼き込みカラー</translation>
    </message>
    <message>
        <source>Linear Burn</source>
        <translation>焼き込み (リニア)</translation>
    </message>
    <message>
        <source>Darker Color</source>
        <translation>カラー比較 (暗)</translation>
    </message>
    <message>
        <source>Lighten</source>
        <translation>比較 (明)</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>スクリーン</translation>
    </message>
    <message>
        <source>Color Dodge</source>
        <translation>覆い焼きカラー</translation>
    </message>
    <message>
        <source>Linear Dodge</source>
        <translation>覆い焼き (リニア) - 加算</translation>
    </message>
    <message>
        <source>Lighter Color</source>
        <translation>カラー比較 (明)</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>オーバーレイ</translation>
    </message>
    <message>
        <source>Soft Light</source>
        <translation>ソフトライト</translation>
    </message>
    <message>
        <source>Hard Light</source>
        <translation>ハードライト</translation>
    </message>
    <message>
        <source>Linear Light</source>
        <translation>リニアライト</translation>
    </message>
    <message>
        <source>Vivid Light</source>
        <translation>ビビッドライト</translation>
    </message>
    <message>
        <source>Pin Light</source>
        <translation>ピンライト</translation>
    </message>
    <message>
        <source>Hard Mix</source>
        <translation>ハードミックス</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>差の絶対値</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>除外</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>減算</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>除算</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>色相</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>彩度</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>カラー</translation>
    </message>
    <message>
        <source>Luminosity</source>
        <translation>輝度</translation>
    </message>
    <message>
        <source>Linear Height</source>
        <translation>リニアの高さ</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>PassThrough_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;通過&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;グループ内のレイヤーを、グループ化されていないときと同じように下の画像と合成します。</translation>
    </message>
    <message>
        <source>Normal_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;通常&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;レイヤーが下の画像を覆います。不透明度に応じて下が透けて見えます。</translation>
    </message>
    <message>
        <source>Dissolve_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;ディザ合成&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;レイヤーの点在するピクセルが下のピクセルと置き換わります。不透明度が低いほど少なくなります。</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;比較 (暗)&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;チャンネルごとに、レイヤーと下の画像の暗い方が残ります。</translation>
    </message>
    <message>
        <source>Multiply_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;乗算&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;色を掛け合わせます。結果は暗くなり、白は何も変えません。</translation>
    </message>
    <message>
        <source>ColorBurn_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;焼き込みカラー&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;下の画像を暗くしてレイヤーの色を表し、コントラストを上げます。</translation>
    </message>
    <message>
        <source>LinearBurn_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;焼き込み (リニア)&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;明るさを下げて下の画像を暗くします。白は何も変えません。</translation>
    </message>
    <message>
        <source>DarkerColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;カラー比較 (暗)&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;レイヤーと下の画像の色のうち、全体として暗い方を残します。</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;比較 (明)&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;チャンネルごとに、レイヤーと下の画像の明るい方が残ります。</translation>
    </message>
    <message>
        <source>Screen_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;スクリーン&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;反転した色を掛け合わせます。結果は明るくなり、黒は何も変えません。</translation>
    </message>
    <message>
        <source>ColorDodge_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;覆い焼きカラー&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;下の画像を明るくしてレイヤーの色を表し、コントラストを下げます。</translation>
    </message>
    <message>
        <source>LinearDodge_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;覆い焼き (リニア) - 加算&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;色を加算します。結果は明るくなり、黒は何も変えません。</translation>
    </message>
    <message>
        <source>LighterColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;カラー比較 (明)&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;レイヤーと下の画像の色のうち、全体として明るい方を残します。</translation>
    </message>
    <message>
        <source>Overlay_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;オーバーレイ&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;下の画像に応じて乗算またはスクリーンを行い、そのハイライトとシャドウを保ちます。</translation>
    </message>
    <message>
        <source>SoftLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;ソフトライト&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;レイヤーの色に応じて、柔らかく暗くまたは明るくします。</translation>
    </message>
    <message>
        <source>HardLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;ハードライト&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;レイヤーの色に応じて乗算またはスクリーンを行います。</translation>
    </message>
    <message>
        <source>LinearLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;リニアライト&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;レイヤーの色に応じて、明るさを変えて焼き込みまたは覆い焼きを行います。</translation>
    </message>
    <message>
        <source>VividLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;ビビッドライト&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;レイヤーの色に応じて、コントラストを変えて焼き込みまたは覆い焼きを行います。</translation>
    </message>
    <message>
        <source>PinLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;ピンライト&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;レイヤーの色に応じて色を置き換えます。</translation>
    </message>
    <message>
        <source>HardMix_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;ハードミックス&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;各チャンネルを最大か 0 にします。結果の色数は少なくなります。</translation>
    </message>
    <message>
        <source>Difference_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;差の絶対値&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;明るい方の色から暗い方の色を引きます。</translation>
    </message>
    <message>
        <source>Exclusion_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;除外&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;「差の絶対値」と同様ですが、コントラストが低くなります。</translation>
    </message>
    <message>
        <source>Subtract_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;減算&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;下の画像からレイヤーの色を引きます。</translation>
    </message>
    <message>
        <source>Divide_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;除算&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;下の画像をレイヤーの色で割ります。</translation>
    </message>
    <message>
        <source>Hue_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;色相&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;レイヤーの色相と、下の画像の彩度と輝度を使います。</translation>
    </message>
    <message>
        <source>Saturation_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;彩度&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;レイヤーの彩度と、下の画像の色相と輝度を使います。</translation>
    </message>
    <message>
        <source>Color_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;カラー&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;レイヤーの色相と彩度と、下の画像の輝度を使います。</translation>
    </message>
    <message>
        <source>Luminosity_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;輝度&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;レイヤーの輝度と、下の画像の色相と彩度を使います。</translation>
    </message>
    <message>
        <source>LinearHeight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;リニアの高さ&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;レイヤーの明るさの分だけ、下の画像を直線的に持ち上げます。</translation>
    </message>
    <message>
        <source>Height_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;高さ&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;レイヤーの明るさの分だけ、下の画像を持ち上げます。</translation>
    </message>
</context>
<context>
    <name>GuidelinesUIClass</name>
    <message>
        <source>Guidelines</source>
        <translation>ガイド</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>変更</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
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
        <translation>角度</translation>
    </message>
</context>
<context>
    <name>PresetsDialog</name>
    <message>
        <source>Select all</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>読み込み前にすべて削除</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>同じ名前がある場合:</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>名前を変えて追加</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>置き換え</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>PrintFilterCore</name>
    <message>
        <source>Print</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>解像度</translation>
    </message>
    <message>
        <source>Print copies</source>
        <translation>印刷部数</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>縦</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>横</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>ページ設定</translation>
    </message>
    <message>
        <source>Reset margins</source>
        <translation>余白をリセット</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>拡大率</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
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
        <translation>インチ</translation>
    </message>
    <message>
        <source>Fit to Page</source>
        <translation>ページに合わせる</translation>
    </message>
    <message>
        <source>Print Frame</source>
        <translation>枠を印刷</translation>
    </message>
    <message>
        <source> cm</source>
        <translation> cm</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景色</translation>
    </message>
    <message>
        <source>Output Profile</source>
        <translation>出力プロファイル</translation>
    </message>
    <message>
        <source>OutputProfile_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;出力プロファイル&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;プリンター用に画像を変換するカラープロファイルです。</translation>
    </message>
    <message>
        <source>Copies per Page</source>
        <translation>1 ページあたりの部数</translation>
    </message>
    <message>
        <source>Horizontally</source>
        <translation>横方向</translation>
    </message>
    <message>
        <source>Vertically</source>
        <translation>縦方向</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>ページ</translation>
    </message>
    <message>
        <source>Glue Margins</source>
        <translation>のりしろ</translation>
    </message>
    <message>
        <source>Page Numbers</source>
        <translation>ページ番号</translation>
    </message>
    <message>
        <source>Lines of the cut</source>
        <translation>裁断線</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>ページ</translation>
    </message>
    <message>
        <source>Poster</source>
        <translation>ポスター</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>印刷...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>a pipe, device or socket, not a file of data</source>
        <translation>データファイルではなく、パイプ、デバイスまたはソケット</translation>
    </message>
</context>
<context>
    <name>SaveOptionsJpegClass</name>
    <message>
        <source>Quality</source>
        <translation>画質</translation>
    </message>
    <message>
        <source>Save as Jpeg:</source>
        <translation>JPEG で保存:</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>プロファイル</translation>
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
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Save as PNG:</source>
        <translation>PNG で保存:</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>透明部分</translation>
    </message>
    <message>
        <source>Interlaced</source>
        <translation>インターレース</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>解像度</translation>
    </message>
    <message>
        <source>Compression</source>
        <translation>圧縮</translation>
    </message>
</context>
<context>
    <name>SaveOptionsPSDClass</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Save as PSD:</source>
        <translation>PSD で保存:</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>透明部分</translation>
    </message>
    <message>
        <source>Exif/IPTC</source>
        <translation>Exif/IPTC</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>レイヤー</translation>
    </message>
    <message>
        <source>Paths</source>
        <translation>パス</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>プロファイル</translation>
    </message>
</context>
<context>
    <name>SaveOptionsTiffClass</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>JPEG Quality</source>
        <translation>JPEG の画質</translation>
    </message>
    <message>
        <source>Save as TIF:</source>
        <translation>TIFF で保存:</translation>
    </message>
    <message>
        <source>Compression</source>
        <translation>圧縮</translation>
    </message>
    <message>
        <source>Byte order</source>
        <translation>バイト順序</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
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
        <translation>ピクセルの順序</translation>
    </message>
    <message>
        <source>Deflate</source>
        <translation>Deflate (ZIP)</translation>
    </message>
    <message>
        <source>Interleaved (RGBRGB)</source>
        <translation>インターリーブ (RGBRGB)</translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>Per channel (RRGGBB)</source>
        <translation>チャンネルごと (RRGGBB)</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>透明部分</translation>
    </message>
    <message>
        <source>EXIF / IPTC</source>
        <translation>EXIF / IPTC</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>プロファイル</translation>
    </message>
</context>
<context>
    <name>SaveOptionsWebpClass</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Save as Webp:</source>
        <translation>WebP で保存:</translation>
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
        <translation>可逆圧縮</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>画質</translation>
    </message>
</context>
<context>
    <name>SaveOptionsZorpaClass</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Save as Zorpa format:</source>
        <translation>Zorpa 形式で保存:</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>プロファイル</translation>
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
        <translation>塗り</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>境界線</translation>
    </message>
</context>
<context>
    <name>ShapesFillUIClass</name>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>フォントの色</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;色&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;カラー見本をクリックして色を選びます。</translation>
    </message>
    <message>
        <source>Align with Layer</source>
        <translation>レイヤーに揃える</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>ディザ</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>拡大率</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;角度&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;方向 (度)。</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>滑らか</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>初期設定</translation>
    </message>
</context>
<context>
    <name>ShapesStrokeUIClass</name>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>フォントの色</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;色&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;カラー見本をクリックして色を選びます。</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>初期設定</translation>
    </message>
</context>
<context>
    <name>SmartObjectLayerUIClass</name>
    <message>
        <source>Smart Object Properties</source>
        <translation>スマートオブジェクトのプロパティ</translation>
    </message>
    <message>
        <source>Linked Smart Object</source>
        <translation>リンクされたスマートオブジェクト</translation>
    </message>
    <message>
        <source>⚠ File Not Exist</source>
        <translation>⚠ ファイルがありません</translation>
    </message>
    <message>
        <source>Relink...</source>
        <translation>再リンク...</translation>
    </message>
    <message>
        <source>Update Modified Content</source>
        <translation>変更されたコンテンツを更新</translation>
    </message>
    <message>
        <source>Edit Contents</source>
        <translation>コンテンツを編集</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>埋め込み</translation>
    </message>
    <message>
        <source>Convert to Layers</source>
        <translation>レイヤーに変換</translation>
    </message>
    <message>
        <source>Embeded Smart Object</source>
        <translation>埋め込みスマートオブジェクト</translation>
    </message>
    <message>
        <source>Convert to Linked...</source>
        <translation>リンクに変換...</translation>
    </message>
</context>
<context>
    <name>StrokeEffect</name>
    <message>
        <source>Inner</source>
        <translation>内側</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>中央</translation>
    </message>
    <message>
        <source>Outer</source>
        <translation>外側</translation>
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
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>Question, Warning or Message</source>
        <translation>質問、警告またはメッセージ</translation>
    </message>
</context>
<context>
    <name>Zorpa::GPU</name>
    <message>
        <source>Your video card '%1' does not support line texture-mapping features.
Not all visualization features of this program will work</source>
        <translation>ビデオカード「%1」は線のテクスチャマッピング機能に対応していません。
このプログラムの表示機能の一部は動作しません</translation>
    </message>
    <message>
        <source>

Either the appropriate video card driver was not installed,
or your system was booted into Safe Mode (only limited services and drivers).
</source>
        <translation>

適切なビデオカードのドライバーがインストールされていないか、
システムがセーフモード (限られたサービスとドライバーのみ) で起動されています。
</translation>
    </message>
    <message>
        <source>
Please send us the log file &quot;ZORPA.log&quot; to </source>
        <translation>
ログファイル「ZORPA.log」を次の宛先までお送りください: </translation>
    </message>
</context>
<context>
    <name>Zorpa::GUI::ZorpaImage</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>Zorpa::TVelmoriaActionSet</name>
    <message>
        <source>The help cannot be opened: no program on this computer opens
%1</source>
        <translation>ヘルプを開けません。このコンピューターには次を開くプログラムがありません:
%1</translation>
    </message>
    <message>
        <source>The web site cannot be opened: no program on this computer opens
%1</source>
        <translation>ウェブサイトを開けません。このコンピューターには次を開くプログラムがありません:
%1</translation>
    </message>
    <message>
        <source>The home page cannot be opened: no program on this computer opens
%1</source>
        <translation>ホームページを開けません。このコンピューターには次を開くプログラムがありません:
%1</translation>
    </message>
</context>
<context>
    <name>Zorpa::ZorpaApplication</name>
    <message>
        <source>This file does not exist:</source>
        <translation>このファイルは存在しません:</translation>
    </message>
    <message>
        <source>These files do not exist:</source>
        <translation>これらのファイルは存在しません:</translation>
    </message>
</context>
<context>
    <name>Shortcuts</name>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>実行</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>画像を開く</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>画像を保存</translation>
    </message>
    <message>
        <source>Print Image</source>
        <translation>画像を印刷</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Fit Image</source>
        <translation>画像を合わせる</translation>
    </message>
    <message>
        <source>Actual Pixels</source>
        <translation>実際のピクセル</translation>
    </message>
</context>
<context>
    <name>Zorpa::GPU::GPUWidget</name>
    <message>
        <source>Videocard &lt;%1&gt; not supported required caps:
</source>
        <translation>ビデオカード &lt;%1&gt; は必要な機能に対応していません:
</translation>
    </message>
    <message>
        <source> Too small texture size: %1x%1
</source>
        <translation> テクスチャサイズが小さすぎます: %1x%1
</translation>
    </message>
    <message>
        <source> Not enough blend stages: %1
</source>
        <translation> ブレンドステージが足りません: %1
</translation>
    </message>
    <message>
        <source> Not supported texture format: %1
</source>
        <translation> 未対応のテクスチャ形式: %1
</translation>
    </message>
    <message>
        <source> Line texture-mapping is not supported
</source>
        <translation> 線のテクスチャマッピングに対応していません
</translation>
    </message>
    <message>
        <source>Can't initialize hardware accelerator:
</source>
        <translation>ハードウェアアクセラレータを初期化できません:
</translation>
    </message>
    <message>
        <source>No graphic 3d accelerator has been found.
</source>
        <translation>3D グラフィックアクセラレータが見つかりません。
</translation>
    </message>
    <message>
        <source>Your video card '%1' does not support line texture-mapping features.
Not all visualization features of this program will work</source>
        <translation>ビデオカード「%1」は線のテクスチャマッピング機能に対応していません。
このプログラムの表示機能の一部は動作しません</translation>
    </message>
    <message>
        <source>

Either the appropriate video card driver was not installed,
or your system was booted into Safe Mode (only limited services and drivers).
</source>
        <translation>

適切なビデオカードのドライバーがインストールされていないか、
システムがセーフモード (限られたサービスとドライバーのみ) で起動されています。
</translation>
    </message>
    <message>
        <source>
Please send us the log file &quot;ZORPA.log&quot; to </source>
        <translation>
ログファイル「ZORPA.log」を次の宛先までお送りください: </translation>
    </message>
</context>
<context>
    <name>Adj_BlackAndWhiteUIClass</name>
    <message>
        <source>Coloration</source>
        <translation>着色</translation>
    </message>
</context>
<context>
    <name>Adj_BrightnessContrastUIClass</name>
    <message>
        <source>Brightness</source>
        <translation>明るさ</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>コントラスト</translation>
    </message>
</context>
<context>
    <name>Adj_CurvesUIClass</name>
    <message>
        <source>Auto</source>
        <translation>自動補正</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>チャンネル</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>オプション...</translation>
    </message>
    <message>
        <source>Sample in image to set black point</source>
        <translation>画像内をクリックして黒点を設定</translation>
    </message>
    <message>
        <source>Sample in image to set gray point</source>
        <translation>画像内をクリックしてグレー点を設定</translation>
    </message>
    <message>
        <source>Sample in image to set white point</source>
        <translation>画像内をクリックして白色点を設定</translation>
    </message>
    <message>
        <source>Spline Mode</source>
        <translation>ポイント編集モード</translation>
    </message>
    <message>
        <source>Pen Mode</source>
        <translation>鉛筆モード</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>スムーズ</translation>
    </message>
    <message>
        <source>Sample in image to add curve point</source>
        <translation>画像内をクリックしてカーブにポイントを追加</translation>
    </message>
</context>
<context>
    <name>Adj_ExposureUIClass</name>
    <message>
        <source>Exposure</source>
        <translation>露光量</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>オフセット</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>ガンマ</translation>
    </message>
</context>
<context>
    <name>Adj_HueSaturationUIClass</name>
    <message>
        <source>Colorize</source>
        <translation>色付け</translation>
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
        <translation>LUT を書き出し</translation>
    </message>
    <message>
        <source>Import LUT</source>
        <translation>LUT を読み込み</translation>
    </message>
    <message>
        <source>Delete LUT</source>
        <translation>LUT を削除</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>作成</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Interpolation method</source>
        <translation>補間方法</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>方法</translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation>トライリニア</translation>
    </message>
    <message>
        <source>Tetrahedral</source>
        <translation>四面体</translation>
    </message>
</context>
<context>
    <name>Adj_LevelsUIClass</name>
    <message>
        <source>Auto</source>
        <translation>自動補正</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>チャンネル</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>オプション...</translation>
    </message>
    <message>
        <source>Sample in image to set black point</source>
        <translation>画像内をクリックして黒点を設定</translation>
    </message>
    <message>
        <source>Sample in image to set gray point</source>
        <translation>画像内をクリックしてグレー点を設定</translation>
    </message>
    <message>
        <source>Sample in image to set white point</source>
        <translation>画像内をクリックして白色点を設定</translation>
    </message>
    <message>
        <source>Input levels</source>
        <translation>入力レベル</translation>
    </message>
    <message>
        <source>Output levels</source>
        <translation>出力レベル</translation>
    </message>
</context>
<context>
    <name>Adj_PosterizeUIClass</name>
    <message>
        <source>Levels</source>
        <translation>階調数</translation>
    </message>
</context>
<context>
    <name>Adj_ThresholdUIClass</name>
    <message>
        <source>Threshold</source>
        <translation>しきい値</translation>
    </message>
</context>
<context>
    <name>Adj_VibranceSaturationUIClass</name>
    <message>
        <source>Vibrance</source>
        <translation>自然な彩度</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>彩度</translation>
    </message>
</context>
<context>
    <name>ColorBalance</name>
    <message>
        <source>Shadows</source>
        <translation>シャドウ</translation>
    </message>
    <message>
        <source>Midtones</source>
        <translation>中間調</translation>
    </message>
    <message>
        <source>Highlights</source>
        <translation>ハイライト</translation>
    </message>
    <message>
        <source>Preserve Luminocity</source>
        <translation>輝度を保持</translation>
    </message>
    <message>
        <source>Cyan Red</source>
        <translation>シアン – レッド</translation>
    </message>
    <message>
        <source>Green Magenta</source>
        <translation>グリーン – マゼンタ</translation>
    </message>
    <message>
        <source>Magenta Green</source>
        <translation>マゼンタ – グリーン</translation>
    </message>
    <message>
        <source>Blue Yellow</source>
        <translation>ブルー – イエロー</translation>
    </message>
    <message>
        <source>Yellow Blue</source>
        <translation>イエロー – ブルー</translation>
    </message>
</context>
<context>
    <name>ColorOverlayUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>描画モード</translation>
    </message>
    <message>
        <source>Color Overlay</source>
        <translation>カラーオーバーレイ</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;色&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;カラー見本をクリックして色を選びます。</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
</context>
<context>
    <name>ColorStrokeUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>描画モード</translation>
    </message>
    <message>
        <source>Color Stroke</source>
        <translation>境界線 (カラー)</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;色&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;カラー見本をクリックして色を選びます。</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>ソフト</translation>
    </message>
</context>
<context>
    <name>DropShadowUIClass</name>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>描画モード</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;色&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;カラー見本をクリックして色を選びます。</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>Drop Shadow</source>
        <translation>ドロップシャドウ</translation>
    </message>
    <message>
        <source>Layer Knocks Out</source>
        <translation>レイヤーがドロップシャドウをノックアウト</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>スプレッド</translation>
    </message>
</context>
<context>
    <name>EmbossUIClass</name>
    <message>
        <source>Up</source>
        <translation>上へ</translation>
    </message>
    <message>
        <source>Layer appears to extrude</source>
        <translation>レイヤーが浮き上がって見えます</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下へ</translation>
    </message>
    <message>
        <source>Layer appears to recede</source>
        <translation>レイヤーが沈んで見えます</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>エンボス</translation>
    </message>
    <message>
        <source>Highlight Mode</source>
        <translation>ハイライトのモード</translation>
    </message>
    <message>
        <source>Highlight Opacity</source>
        <translation>ハイライトの不透明度</translation>
    </message>
    <message>
        <source>Shadow Mode</source>
        <translation>シャドウのモード</translation>
    </message>
    <message>
        <source>Shadow Opacity</source>
        <translation>シャドウの不透明度</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;色&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;カラー見本をクリックして色を選びます。</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>境界</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深さ</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>ソフト</translation>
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
        <translation>カラーモデル</translation>
    </message>
    <message>
        <source>Roughness</source>
        <translation>粗さ</translation>
    </message>
    <message>
        <source>Random Seed</source>
        <translation>乱数シード</translation>
    </message>
    <message>
        <source>Dithering</source>
        <translation>ディザ</translation>
    </message>
    <message>
        <source>Add transparency</source>
        <translation>透明部分を追加</translation>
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
        <translation>なめらかさ</translation>
    </message>
    <message>
        <source>Use alpha gradient</source>
        <translation>アルファのグラデーションを使用</translation>
    </message>
</context>
<context>
    <name>InnerGlowUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>描画モード</translation>
    </message>
    <message>
        <source>Choke</source>
        <translation>チョーク</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;色&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;カラー見本をクリックして色を選びます。</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Inner Glow</source>
        <translation>光彩 (内側)</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>範囲</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
</context>
<context>
    <name>InnerShadowUIClass</name>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>描画モード</translation>
    </message>
    <message>
        <source>Choke</source>
        <translation>チョーク</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;色&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;カラー見本をクリックして色を選びます。</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>Inner Shadow</source>
        <translation>シャドウ (内側)</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
</context>
<context>
    <name>LUT</name>
    <message>
        <source>Choose 3DLUT file</source>
        <translation>3D LUT ファイルを選択</translation>
    </message>
</context>
<context>
    <name>OuterGlowUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>描画モード</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;色&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;カラー見本をクリックして色を選びます。</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Outer Glow</source>
        <translation>光彩 (外側)</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>範囲</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>スプレッド</translation>
    </message>
</context>
<context>
    <name>SatinUIClass</name>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>描画モード</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;色&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;カラー見本をクリックして色を選びます。</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>反転</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Satin</source>
        <translation>サテン</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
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
        <translation>グレー</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>レッド</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>グリーン</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>ブルー</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>シアン</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>マゼンタ</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>イエロー</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>ブラック</translation>
    </message>
</context>
</TS>
