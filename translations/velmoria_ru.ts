<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CombinerUIClass</name>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Режим наложения</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Непрозрачность заливки</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
    <message>
        <source>Blend If</source>
        <translation>Наложение, если</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>Этот слой</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>Нижележащий слой</translation>
    </message>
</context>
<context>
    <name>EvalProgressBar</name>
    <message>
        <source>Cancel</source>
        <comment>progress bar button</comment>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Stop</source>
        <comment>progress bar button</comment>
        <translation>Стоп</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Открыть...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Сохранить...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Печать...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>&amp;help...</source>
        <translation>&amp;справка...</translation>
    </message>
    <message>
        <source>ZORPA web-site</source>
        <translation>Веб-сайт ZORPA</translation>
    </message>
    <message>
        <source>About ZORPA</source>
        <translation>О ZORPA</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Настройки...</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Выполнить</translation>
    </message>
    <message>
        <source>%1 home page...</source>
        <translation>Домашняя страница %1...</translation>
    </message>
    <message>
        <source>Batch processing...</source>
        <translation>Пакетная обработка...</translation>
    </message>
</context>
<context>
    <name>MacMenuBar</name>
    <message>
        <source>Load preset...</source>
        <translation>Загрузить пресет...</translation>
    </message>
    <message>
        <source>Save preset...</source>
        <translation>Сохранить пресет...</translation>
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
        <translation>Загрузить параметры эффекта из файла пресетов</translation>
    </message>
    <message>
        <source>BTN_LOAD_PRESET_HINT</source>
        <translation>Загружает параметры текущего эффекта из файла пресетов.</translation>
    </message>
    <message>
        <source>Save the current frame parameters into preset file</source>
        <translation>Сохранить параметры эффекта в файл пресетов</translation>
    </message>
    <message>
        <source>BTN_SAVE_PRESET_HINT</source>
        <translation>Сохраняет текущие параметры эффекта в файл пресетов.</translation>
    </message>
    <message>
        <source>Show Stroke</source>
        <translation>Показать штрих</translation>
    </message>
    <message>
        <source>BTN_SHOWSTROKES_HINT</source>
        <translation>Показывает или скрывает штрихи пера, нарисованные поверх изображения.</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Выполнить</translation>
    </message>
    <message>
        <source>btnRun HINT</source>
        <translation>Применяет текущий эффект к изображению.</translation>
    </message>
    <message>
        <source>Frame Pack Manager</source>
        <translation>Менеджер наборов рамок</translation>
    </message>
    <message>
        <source>Excluded Stroke</source>
        <translation>Исключающий штрих</translation>
    </message>
    <message>
        <source>BTN_MASK_REDPEN_HINT</source>
        <translation>Перо маски: закрасьте части изображения, которые эффект должен пропустить. Щёлкните изображение правой кнопкой, чтобы задать размер, цвет и непрозрачность пера.</translation>
    </message>
    <message>
        <source>Pencil Eraser</source>
        <translation>Ластик</translation>
    </message>
    <message>
        <source>BTN_ERASETOOL_HINT</source>
        <translation>Ластик: стирает штрихи пера маски. Щёлкните изображение правой кнопкой, чтобы задать размер ластика.</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>До</translation>
    </message>
    <message>
        <source>After</source>
        <translation>После</translation>
    </message>
    <message>
        <source>page_Rod Combo Categories Hint</source>
        <translation>Выбирает группу эффектов: рамки или эффекты.</translation>
    </message>
    <message>
        <source>page_Rod Combo Tools Hint</source>
        <translation>Выбирает эффект выбранной группы.</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Пресеты</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>Пресеты текущего эффекта; выбор пресета применяет его параметры.</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>Сохраняет текущие параметры как пресет под выбранным вами именем.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>Удаляет выбранный пресет.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>Восстанавливает параметры выбранного пресета.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Библиотека</translation>
    </message>
    <message>
        <source>Flip Texture Vertical</source>
        <translation>Отразить текстуру по вертикали</translation>
    </message>
    <message>
        <source>classic Flip Texture Vertical Hint</source>
        <translation>Переворачивает текстуру рамки сверху вниз.</translation>
    </message>
    <message>
        <source>Mirror Texture to Align</source>
        <translation>Зеркалить текстуру для стыковки</translation>
    </message>
    <message>
        <source>classic Mirror Texture to Align Hint</source>
        <translation>Зеркалит текстуру, чтобы её части сходились в углах без швов.</translation>
    </message>
    <message>
        <source>Average Brightness</source>
        <translation>Средняя яркость</translation>
    </message>
    <message>
        <source>classic Average Brightness Hint</source>
        <translation>Выравнивает яркость текстуры вдоль рамки.</translation>
    </message>
    <message>
        <source>classic Rotate90 Hint</source>
        <translation>Поворачивает текстуру на 90 градусов.</translation>
    </message>
    <message>
        <source>Rotate 90°</source>
        <translation>На 90°</translation>
    </message>
    <message>
        <source>classic Panel Texture Hint</source>
        <translation>Текстура рамки: выберите её в библиотеке или загрузите файл изображения.</translation>
    </message>
    <message>
        <source>classic Frame Width Hint</source>
        <translation>Ширина рамки.</translation>
    </message>
    <message>
        <source>Frame Width</source>
        <translation>Ширина рамки</translation>
    </message>
    <message>
        <source>classic Texture Brightness Hint</source>
        <translation>Яркость текстуры рамки.</translation>
    </message>
    <message>
        <source>Texture Brightness</source>
        <translation>Яркость текстуры</translation>
    </message>
    <message>
        <source>classic Outer Placing Hint</source>
        <translation>Размещает рамку вокруг изображения, а не поверх его краёв; изображение становится больше.</translation>
    </message>
    <message>
        <source>Outer Placing</source>
        <translation>Снаружи</translation>
    </message>
    <message>
        <source>classic Scale Image to Frame Hint</source>
        <translation>Уменьшает изображение, чтобы оно целиком помещалось в рамке.</translation>
    </message>
    <message>
        <source>Scale Image to Frame</source>
        <translation>Вписать в рамку</translation>
    </message>
    <message>
        <source>classic 3D Use3D Hint</source>
        <translation>Придаёт рамке скошенный, выпуклый вид.</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>classic 3D Light Hint</source>
        <translation>Направление света, падающего на фаску.</translation>
    </message>
    <message>
        <source>classic 3D Contrast Hint</source>
        <translation>Контраст света и тени на фаске.</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Контр.</translation>
    </message>
    <message>
        <source>classic 3D Convexity Hint</source>
        <translation>Насколько выпуклой выглядит поверхность рамки.</translation>
    </message>
    <message>
        <source>Surface Convexity</source>
        <translation>Рельеф</translation>
    </message>
    <message>
        <source>classic 3D BevelWidth Hint</source>
        <translation>Ширина скошенного края.</translation>
    </message>
    <message>
        <source>Bevel Width</source>
        <translation>Фаска</translation>
    </message>
    <message>
        <source>page_Object Flip Texture Vertical Hint</source>
        <translation>Переворачивает узор сверху вниз.</translation>
    </message>
    <message>
        <source>Flip Texture Horizontal</source>
        <translation>Отразить текстуру по горизонтали</translation>
    </message>
    <message>
        <source>page_Object Flip Texture Horizontal Hint</source>
        <translation>Отражает узор слева направо.</translation>
    </message>
    <message>
        <source>Tumble Texture in Corners</source>
        <translation>Поворот текстуры в углах</translation>
    </message>
    <message>
        <source>page_Object Tumble Texture in Corner Hint</source>
        <translation>Поворачивает части узора в углах.</translation>
    </message>
    <message>
        <source>Tumble Texture</source>
        <translation>Поворот текстуры</translation>
    </message>
    <message>
        <source>page_Object Tumble TextureHint</source>
        <translation>Поворачивает части узора вдоль сторон.</translation>
    </message>
    <message>
        <source>page_Object Panel Texture Hint</source>
        <translation>Узор рамки: выберите его в библиотеке или загрузите файл изображения.</translation>
    </message>
    <message>
        <source>page_Object Frame Width Hint</source>
        <translation>Ширина рамки.</translation>
    </message>
    <message>
        <source>page_Object Texture Brightness Hint</source>
        <translation>Яркость узора.</translation>
    </message>
    <message>
        <source>page_Object Scale Image to Frame Hint</source>
        <translation>Уменьшает изображение, чтобы оно целиком помещалось в рамке.</translation>
    </message>
    <message>
        <source>page_Object Transparent Hint</source>
        <translation>Оставляет промежутки между частями узора прозрачными.</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Прозр.</translation>
    </message>
    <message>
        <source>page_Object Frame Color Hint</source>
        <translation>Цвет промежутков между частями узора.</translation>
    </message>
    <message>
        <source>Frame Color</source>
        <translation>Цвет рамки</translation>
    </message>
    <message>
        <source>page_Object</source>
        <translation>Щёлкните, чтобы выбрать цвет.</translation>
    </message>
    <message>
        <source>page_Object Random Texture Hint</source>
        <translation>Располагает части узора случайно.</translation>
    </message>
    <message>
        <source>Random Texture</source>
        <translation>Случайная</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Кол-во</translation>
    </message>
    <message>
        <source>page_Object Random Seed Hint</source>
        <translation>Начальное значение случайного расположения; другое значение даёт другое расположение.</translation>
    </message>
    <message>
        <source>Random Seed</source>
        <translation>Случайное число</translation>
    </message>
    <message>
        <source>page_Stroke Frame Color Hint</source>
        <translation>Цвет мазков кисти.</translation>
    </message>
    <message>
        <source>page_Stroke MainColor hint</source>
        <translation>Щёлкните, чтобы выбрать цвет штрихов.</translation>
    </message>
    <message>
        <source>page_Stroke Transparent Hint</source>
        <translation>Делает рамку прозрачной вместо цветной.</translation>
    </message>
    <message>
        <source>page_Stroke Frame Width Hint</source>
        <translation>Ширина рамки.</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Width Hint</source>
        <translation>Ширина каждого штриха.</translation>
    </message>
    <message>
        <source>Stroke Width</source>
        <translation>Ширина штриха</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Count Hint</source>
        <translation>Число штрихов.</translation>
    </message>
    <message>
        <source>Stroke Count</source>
        <translation>Число штрихов</translation>
    </message>
    <message>
        <source>page_Stroke Stroke Length Hint</source>
        <translation>Длина штрихов.</translation>
    </message>
    <message>
        <source>Stroke Length</source>
        <translation>Длина штриха</translation>
    </message>
    <message>
        <source>page_Stroke Randon Seed Hint</source>
        <translation>Начальное значение случайных штрихов; другое значение даёт другую рамку.</translation>
    </message>
    <message>
        <source>page_RStroke Frame Color Hint</source>
        <translation>Цвет рамки с царапинами.</translation>
    </message>
    <message>
        <source>page_RStroke MainColor Hint</source>
        <translation>Щёлкните, чтобы выбрать цвет рамки.</translation>
    </message>
    <message>
        <source>page_RStroke Transparent Hint</source>
        <translation>Делает рамку прозрачной вместо цветной.</translation>
    </message>
    <message>
        <source>page_RStroke Frame Width Hint</source>
        <translation>Ширина рамки.</translation>
    </message>
    <message>
        <source>page_RStroke Border Width Hint</source>
        <translation>Ширина гладкого края внутри царапин.</translation>
    </message>
    <message>
        <source>Border Width</source>
        <translation>Ширина края</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Width hint</source>
        <translation>Ширина каждой царапины.</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Count Hint</source>
        <translation>Число царапин.</translation>
    </message>
    <message>
        <source>page_RStroke Stroke Length Hint</source>
        <translation>Длина царапин.</translation>
    </message>
    <message>
        <source>page_RStroke Random Seed Hint</source>
        <translation>Начальное значение случайных царапин; другое значение даёт другую рамку.</translation>
    </message>
    <message>
        <source>page_Corner BackGround Color Hint</source>
        <translation>Цвет, видимый под загнутой страницей.</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Цвет фона</translation>
    </message>
    <message>
        <source>page_Corner MainColorBase Hint</source>
        <translation>Щёлкните, чтобы выбрать цвет фона.</translation>
    </message>
    <message>
        <source>page_Corner Transparent Hint</source>
        <translation>Оставляет фон под загибом прозрачным.</translation>
    </message>
    <message>
        <source>page_Corner Curl Color Hint</source>
        <translation>Цвет обратной стороны загнутой страницы.</translation>
    </message>
    <message>
        <source>Curl Color</source>
        <translation>Цвет загиба</translation>
    </message>
    <message>
        <source>page_Corner cornerColorSide hint</source>
        <translation>Щёлкните, чтобы выбрать цвет загиба.</translation>
    </message>
    <message>
        <source>page_Corner Torsion Hint</source>
        <translation>Насколько туго свёрнута страница.</translation>
    </message>
    <message>
        <source>Torsion</source>
        <translation>Изгиб</translation>
    </message>
    <message>
        <source>page_Corner Obliquity hint</source>
        <translation>Угол линии сгиба.</translation>
    </message>
    <message>
        <source>Obliquity</source>
        <translation>Наклон</translation>
    </message>
    <message>
        <source>page_Corner cornerSloppin hint</source>
        <translation>Перетащите, чтобы задать направление и размер загиба.</translation>
    </message>
    <message>
        <source>page_Corner Gradient Hint</source>
        <translation>Сила затенения на загибе.</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Градиент</translation>
    </message>
    <message>
        <source>page_Square Transparent Hint</source>
        <translation>Оставляет промежутки между квадратами прозрачными.</translation>
    </message>
    <message>
        <source>page_Square Color Gradient Hint</source>
        <translation>Насколько цвета квадратов блекнут к изображению.</translation>
    </message>
    <message>
        <source>Color Gradient</source>
        <translation>Цв. градиент</translation>
    </message>
    <message>
        <source>page_Square Outer Frame Hint</source>
        <translation>Квадраты внешней рамки.</translation>
    </message>
    <message>
        <source>Outer Frame</source>
        <translation>Внешняя рамка</translation>
    </message>
    <message>
        <source>page_Square Square Color Hint</source>
        <translation>Цвет квадратов.</translation>
    </message>
    <message>
        <source>Square Color</source>
        <translation>Цвет квадратов</translation>
    </message>
    <message>
        <source>page_Square Main Color Hint</source>
        <translation>Щёлкните, чтобы выбрать цвет внешних квадратов.</translation>
    </message>
    <message>
        <source>page_Square random Colors Hint</source>
        <translation>Задаёт внешним квадратам случайные цвета.</translation>
    </message>
    <message>
        <source>Random Colors</source>
        <translation>Случайные цвета</translation>
    </message>
    <message>
        <source>page_Square Outer Frame Width Hint</source>
        <translation>Ширина внешней рамки.</translation>
    </message>
    <message>
        <source>Outer Frame Width</source>
        <translation>Внешняя ширина</translation>
    </message>
    <message>
        <source>page_Square Square Cont Hint</source>
        <translation>Число квадратов во внешней рамке.</translation>
    </message>
    <message>
        <source>Square Count</source>
        <translation>Число квадратов</translation>
    </message>
    <message>
        <source>page_Square Inner Frame Hint</source>
        <translation>Квадраты внутренней рамки.</translation>
    </message>
    <message>
        <source>Inner Frame</source>
        <translation>Внутренняя рамка</translation>
    </message>
    <message>
        <source>page_Square Squarw Color Hint</source>
        <translation>Цвет внутренних квадратов.</translation>
    </message>
    <message>
        <source>page_Square Random Colors hint</source>
        <translation>Задаёт внутренним квадратам случайные цвета.</translation>
    </message>
    <message>
        <source>page_Square Inner Frame Width Hint</source>
        <translation>Ширина внутренней рамки.</translation>
    </message>
    <message>
        <source>Inner Frame Width</source>
        <translation>Внутр. ширина</translation>
    </message>
    <message>
        <source>page_Square Max Square Count Hint</source>
        <translation>Наибольшее число квадратов во внутренней рамке.</translation>
    </message>
    <message>
        <source>Max Square Count</source>
        <translation>Макс. квадратов</translation>
    </message>
    <message>
        <source>page_Square Random Seed</source>
        <translation>Начальное значение случайных квадратов; другое значение даёт другую рамку.</translation>
    </message>
    <message>
        <source>page_Torn Frame Color Hint</source>
        <translation>Цвет рваной рамки.</translation>
    </message>
    <message>
        <source>page_Torn MainColor Hint</source>
        <translation>Щёлкните, чтобы выбрать цвет рамки.</translation>
    </message>
    <message>
        <source>page_Torn Transparent Hint</source>
        <translation>Делает рамку прозрачной вместо цветной.</translation>
    </message>
    <message>
        <source>page_Torn Frame Width Hint</source>
        <translation>Ширина рамки.</translation>
    </message>
    <message>
        <source>page_Torn Merge Level Hint</source>
        <translation>Насколько рваный край переходит в изображение.</translation>
    </message>
    <message>
        <source>Merge Level</source>
        <translation>Уровень слияния</translation>
    </message>
    <message>
        <source>page_Torn Random Seed Hint</source>
        <translation>Начальное значение случайного края; другое значение даёт другой край.</translation>
    </message>
    <message>
        <source>page_Torn EdgeColor Hint</source>
        <translation>Цвет линии рваного края.</translation>
    </message>
    <message>
        <source>Edge Color</source>
        <translation>Цвет кромки</translation>
    </message>
    <message>
        <source>page_Torn EdgeColor Apply Hint</source>
        <translation>Насколько сильно применяется цвет кромки.</translation>
    </message>
    <message>
        <source>Edge Color Apply</source>
        <translation>Цвет на кромку</translation>
    </message>
    <message>
        <source>page_Rod Frame Color hint</source>
        <translation>Цвет напылённой рамки.</translation>
    </message>
    <message>
        <source>page_Rod Main Color Hint</source>
        <translation>Щёлкните, чтобы выбрать цвет спрея.</translation>
    </message>
    <message>
        <source>page_Rod Transparent hint</source>
        <translation>Делает рамку прозрачной вместо цветной.</translation>
    </message>
    <message>
        <source>page_Rod Frame Width Hint</source>
        <translation>Ширина рамки.</translation>
    </message>
    <message>
        <source>page_Rod Density Hint</source>
        <translation>Плотность спрея.</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Плотность</translation>
    </message>
    <message>
        <source>page_Rod Random Seed Hint</source>
        <translation>Начальное значение случайного спрея; другое значение даёт другую рамку.</translation>
    </message>
    <message>
        <source>Max Size X</source>
        <translation>Макс. размер X</translation>
    </message>
    <message>
        <source>Max Size Y</source>
        <translation>Макс. размер Y</translation>
    </message>
    <message>
        <source>Reverse Stroke</source>
        <translation>Обратный штрих</translation>
    </message>
    <message>
        <source>page_Soft frame color hint</source>
        <translation>Цвет рамки.</translation>
    </message>
    <message>
        <source>page_Soft main color hint</source>
        <translation>Щёлкните, чтобы выбрать цвет рамки.</translation>
    </message>
    <message>
        <source>page_Soft transparent hint</source>
        <translation>Делает рамку прозрачной вместо цветной.</translation>
    </message>
    <message>
        <source>page_Soft frame width hint</source>
        <translation>Ширина рамки.</translation>
    </message>
    <message>
        <source>page_Soft frame Type hint</source>
        <translation>Форма художественной рамки.</translation>
    </message>
    <message>
        <source>Frame Type</source>
        <translation>Тип рамки</translation>
    </message>
    <message>
        <source>page_Soft softTypeCombo Hint</source>
        <translation>Выбирает форму художественной рамки.</translation>
    </message>
    <message>
        <source>page_Soft Inverse gradient Hint</source>
        <translation>Меняет направление перехода на обратное.</translation>
    </message>
    <message>
        <source>Inverse Gradient</source>
        <translation>Обратный градиент</translation>
    </message>
    <message>
        <source>page_Soft SubFrame Count</source>
        <translation>Число внутренних рамок.</translation>
    </message>
    <message>
        <source>SubFrame Count</source>
        <translation>Внутренних рамок</translation>
    </message>
    <message>
        <source>page_Soft Circle Radius Hint</source>
        <translation>Радиус кругов рамки.</translation>
    </message>
    <message>
        <source>Circle Radius</source>
        <translation>Радиус круга</translation>
    </message>
    <message>
        <source>iceSymmetric_HINT</source>
        <translation>Выращивает иней одинаково на противоположных сторонах.</translation>
    </message>
    <message>
        <source>Symmetric</source>
        <translation>Симметрично</translation>
    </message>
    <message>
        <source>page_Ice Frame Color Hint</source>
        <translation>Цвет льда.</translation>
    </message>
    <message>
        <source>Ice Color</source>
        <translation>Цвет льда</translation>
    </message>
    <message>
        <source>page_Ice</source>
        <translation>Щёлкните, чтобы выбрать цвет льда.</translation>
    </message>
    <message>
        <source>iceWidth_HINT</source>
        <translation>Ширина заиндевевшего края.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Pattern_HINT</source>
        <translation>Насколько мелок ледяной узор.</translation>
    </message>
    <message>
        <source>Ice</source>
        <translation>Лёд</translation>
    </message>
    <message>
        <source>Dissolving_HINT</source>
        <translation>Насколько лёд переходит в изображение.</translation>
    </message>
    <message>
        <source>Dissolving</source>
        <translation>Растворение</translation>
    </message>
    <message>
        <source>iceDensity_HINT</source>
        <translation>Плотность ледяных кристаллов.</translation>
    </message>
    <message>
        <source>Ice Density</source>
        <translation>Плотность льда</translation>
    </message>
    <message>
        <source>Voluminosity_HINT</source>
        <translation>Глубина тени, придающей льду толщину.</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Тень</translation>
    </message>
    <message>
        <source>Homogeneity_HINT</source>
        <translation>Насколько ровен слой льда.</translation>
    </message>
    <message>
        <source>Homogeneity</source>
        <translation>Однородность</translation>
    </message>
    <message>
        <source>iceSeed_HINT</source>
        <translation>Начальное значение случайного ледяного узора; другое значение даёт другой узор.</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Узор</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Рамка</translation>
    </message>
    <message>
        <source>page_Blur Frame Width Hint</source>
        <translation>Ширина размытой рамки.</translation>
    </message>
    <message>
        <source>page_Blur blurRadius Hint</source>
        <translation>Сила размытия в рамке.</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Размытие</translation>
    </message>
    <message>
        <source>page_Blur Frame Color Hint</source>
        <translation>Цвет, наложенный на размытую рамку.</translation>
    </message>
    <message>
        <source>Overlay Color</source>
        <translation>Цвет наложения</translation>
    </message>
    <message>
        <source>page_Blur</source>
        <translation>Щёлкните, чтобы выбрать цвет.</translation>
    </message>
    <message>
        <source>page_Blur Opacity Hint</source>
        <translation>Непрозрачность цвета наложения.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Boundary Line</source>
        <translation>Граничная линия</translation>
    </message>
    <message>
        <source>page_Blur Line Color Hint</source>
        <translation>Цвет линии между рамкой и изображением.</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>page_Blur Line Width Hint</source>
        <translation>Ширина граничной линии в пикселях.</translation>
    </message>
    <message>
        <source>Width in pixels</source>
        <translation>Ширина в пикселях</translation>
    </message>
    <message>
        <source>page_Blur No Scale Hint</source>
        <translation>Сохраняет размер изображения.</translation>
    </message>
    <message>
        <source>No Scale</source>
        <translation>Без масштаба</translation>
    </message>
    <message>
        <source>page_Blur Keep Image Hint</source>
        <translation>Вписывает изображение в рамку с сохранением пропорций.</translation>
    </message>
    <message>
        <source>Keep Image Ratio</source>
        <translation>Пропорции изображения</translation>
    </message>
    <message>
        <source>page_Blur Keep Border Hint</source>
        <translation>Масштабирует изображение так, чтобы край сохранял пропорции.</translation>
    </message>
    <message>
        <source>Keep Border Ratio</source>
        <translation>Пропорции края</translation>
    </message>
    <message>
        <source>Inner Image Shift</source>
        <translation>Сдвиг внутреннего изображения</translation>
    </message>
    <message>
        <source>page_Blur Shift Horiz Hint</source>
        <translation>Сдвигает внутреннее изображение влево или вправо.</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>По горизонтали</translation>
    </message>
    <message>
        <source>page_Blur Shift Vert Hint</source>
        <translation>Сдвигает внутреннее изображение вверх или вниз.</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>По вертикали</translation>
    </message>
    <message>
        <source>Texture Area</source>
        <translation>Область текстуры</translation>
    </message>
    <message>
        <source>page_Face Texture Scale Hint</source>
        <translation>Размер текстуры на изображении.</translation>
    </message>
    <message>
        <source>Texture Scale</source>
        <translation>Масштаб текстуры</translation>
    </message>
    <message>
        <source>page_Face Texture Hint</source>
        <translation>Текстура: выберите её в библиотеке или загрузите файл изображения.</translation>
    </message>
    <message>
        <source>page_Face Simple Mosaic</source>
        <translation>Повторяет текстуру рядом.</translation>
    </message>
    <message>
        <source>Simple Mosaic</source>
        <translation>Мозаика</translation>
    </message>
    <message>
        <source>page_Face Mirror Mosaic</source>
        <translation>Повторяет текстуру зеркально, без видимых швов.</translation>
    </message>
    <message>
        <source>Mirror Mosaic</source>
        <translation>Зеркально</translation>
    </message>
    <message>
        <source>page_Face Texture Generation</source>
        <translation>Создаёт бесшовную текстуру из выбранной.</translation>
    </message>
    <message>
        <source>Texture Generation</source>
        <translation>Генерация</translation>
    </message>
    <message>
        <source>Underlayer</source>
        <translation>Подложка</translation>
    </message>
    <message>
        <source>page_Face facePointS hint</source>
        <translation>Направление света на рельефе текстуры.</translation>
    </message>
    <message>
        <source>page_Face Brightness Hint</source>
        <translation>Яркость подложки.</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Яркость</translation>
    </message>
    <message>
        <source>page_Face Contrast Hint</source>
        <translation>Контраст рельефа текстуры.</translation>
    </message>
    <message>
        <source>Contrast </source>
        <translation>Контр.</translation>
    </message>
    <message>
        <source>page_Face Contrast Degree Hint</source>
        <translation>Насколько круто растёт контраст.</translation>
    </message>
    <message>
        <source>Contrast Degree</source>
        <translation>Сила контраста</translation>
    </message>
    <message>
        <source>faceDistortian_2_HINT</source>
        <translation>Насколько рельеф текстуры искажает изображение.</translation>
    </message>
    <message>
        <source>Distortian</source>
        <translation>Искажение</translation>
    </message>
    <message>
        <source>HINT Colors</source>
        <comment>page Glamour</comment>
        <translation>Цвета гламурного сияния; щёлкните цвет, чтобы изменить его.</translation>
    </message>
    <message>
        <source>Colors</source>
        <comment>page Glamour</comment>
        <translation>Цвета</translation>
    </message>
    <message>
        <source>Parameters</source>
        <comment>page Glamour</comment>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>HINT Threshold</source>
        <comment>page Glamour</comment>
        <translation>Яркость, с которой начинается сияние.</translation>
    </message>
    <message>
        <source>Threshold</source>
        <comment>Portreiture</comment>
        <translation>Порог</translation>
    </message>
    <message>
        <source>HINT Smoothness</source>
        <comment>page Glamour</comment>
        <translation>Насколько мягко сглаживается изображение.</translation>
    </message>
    <message>
        <source>Smoothness</source>
        <comment>page Glamour</comment>
        <translation>Сглаживание</translation>
    </message>
    <message>
        <source>Color Mixer</source>
        <translation>Микшер цвета</translation>
    </message>
    <message>
        <source>Color Mixer HINT</source>
        <comment>page Color Mixer</comment>
        <translation>Смешивает цветовые каналы в чёрно-белое изображение.</translation>
    </message>
    <message>
        <source>Tint</source>
        <translation>Оттенок</translation>
    </message>
    <message>
        <source>Tint HINT</source>
        <comment>page Color Mixer</comment>
        <translation>Тон и сила оттенка поверх чёрно-белого изображения.</translation>
    </message>
    <message>
        <source>BW_PARAM_HINT</source>
        <comment>Black and White</comment>
        <translation>Общая сила преобразования.</translation>
    </message>
    <message>
        <source>Param</source>
        <comment>Black and White</comment>
        <translation>Параметр</translation>
    </message>
    <message>
        <source>Color Shifter HINT</source>
        <comment>page ColorShift</comment>
        <translation>Выберите диапазон цветов и перетащите, чтобы сдвинуть его тон.</translation>
    </message>
    <message>
        <source>All Colors</source>
        <translation>Все цвета</translation>
    </message>
    <message>
        <source>Saturation HINT</source>
        <comment>page ColorShift</comment>
        <translation>Насыщенность сдвинутых цветов.</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Насыщенность</translation>
    </message>
    <message>
        <source>Lightness HINT</source>
        <comment>page ColorShift</comment>
        <translation>Светлота сдвинутых цветов.</translation>
    </message>
    <message>
        <source>Lightness</source>
        <translation>Светлота</translation>
    </message>
    <message>
        <source>Matrix Red HINT</source>
        <translation>Доля каждого канала в красном канале.</translation>
    </message>
    <message>
        <source>Red</source>
        <comment>page Matrix</comment>
        <translation>Красный</translation>
    </message>
    <message>
        <source>Matrix Green HINT</source>
        <translation>Доля каждого канала в зелёном канале.</translation>
    </message>
    <message>
        <source>Green</source>
        <comment>page Matrix</comment>
        <translation>Зелёный</translation>
    </message>
    <message>
        <source>Matrix Blue HINT</source>
        <translation>Доля каждого канала в синем канале.</translation>
    </message>
    <message>
        <source>Blue</source>
        <comment>page Matrix</comment>
        <translation>Синий</translation>
    </message>
    <message>
        <source>Colors</source>
        <comment>page_TwoKeys</comment>
        <translation>Цвета</translation>
    </message>
    <message>
        <source>HINT Black</source>
        <comment>page_TwoKeys</comment>
        <translation>Цвет, который принимают тёмные тона изображения.</translation>
    </message>
    <message>
        <source>Black</source>
        <comment>page_TwoKeys</comment>
        <translation>Чёрный</translation>
    </message>
    <message>
        <source>HINT White</source>
        <comment>page_TwoKeys</comment>
        <translation>Цвет, который принимают светлые тона изображения.</translation>
    </message>
    <message>
        <source>White</source>
        <comment>page_TwoKeys</comment>
        <translation>Белый</translation>
    </message>
    <message>
        <source>Halftone_Posterize_HINT</source>
        <translation>Число уровней тона перед растрированием.</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Постеризация</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Сетка</translation>
    </message>
    <message>
        <source>HT_Pattern</source>
        <translation>Узор</translation>
    </message>
    <message>
        <source>Halftone_Step_HINT</source>
        <translation>Расстояние между точками растра.</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Шаг</translation>
    </message>
    <message>
        <source>Halftone_Size_HINT</source>
        <translation>Размер точек растра.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Halftone_Brightness_HINT</source>
        <translation>Яркость результата.</translation>
    </message>
    <message>
        <source>Halftone_Color_HINT</source>
        <translation>Печатает все точки одним постоянным цветом.</translation>
    </message>
    <message>
        <source>Fixed Color</source>
        <translation>Фиксированный цвет</translation>
    </message>
    <message>
        <source>halftoneColorPad_HINT</source>
        <translation>Щёлкните, чтобы выбрать цвет точек.</translation>
    </message>
    <message>
        <source>Partout</source>
        <translation>Паспарту</translation>
    </message>
    <message>
        <source>partoutFrameWidth_HINT</source>
        <translation>Ширина паспарту вокруг изображения.</translation>
    </message>
    <message>
        <source>Frame Width Partout</source>
        <translation>Ширина паспарту</translation>
    </message>
    <message>
        <source>partoutFrameColor_HINT</source>
        <translation>Щёлкните, чтобы выбрать цвет паспарту.</translation>
    </message>
    <message>
        <source>partoutShearWidth_HINT</source>
        <translation>Ширина скошенного среза паспарту.</translation>
    </message>
    <message>
        <source>Shear Width</source>
        <translation>Ширина среза</translation>
    </message>
    <message>
        <source>partoutShearColor_HINT</source>
        <translation>Щёлкните, чтобы выбрать цвет скошенного среза.</translation>
    </message>
    <message>
        <source>partoutShearSlope_HINT</source>
        <translation>Направлен ли скошенный срез наружу или внутрь.</translation>
    </message>
    <message>
        <source>Shear Slope</source>
        <translation>Наклон среза</translation>
    </message>
    <message>
        <source>Outside</source>
        <translation>Снаружи</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Внутри</translation>
    </message>
    <message>
        <source>partoutShadowPlay_HINT</source>
        <translation>Сила света и тени на срезе.</translation>
    </message>
    <message>
        <source>Shadow Play</source>
        <translation>Игра теней</translation>
    </message>
    <message>
        <source>partoutSunPoint_HINT</source>
        <translation>Направление света, падающего на паспарту.</translation>
    </message>
    <message>
        <source>partoutCornerSize_HINT</source>
        <translation>Размер срезанных углов окна паспарту.</translation>
    </message>
    <message>
        <source>Cutting Corners</source>
        <translation>Срезать углы</translation>
    </message>
    <message>
        <source>partoutCornerRounded_HINT</source>
        <translation>Скругляет углы окна паспарту.</translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation>Скруглить</translation>
    </message>
    <message>
        <source>partoutCornerFully_HINT</source>
        <translation>Полностью скругляет углы.</translation>
    </message>
    <message>
        <source>Fully</source>
        <translation>Полностью</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Классика</translation>
    </message>
    <message>
        <source>partoutAddClassic_HINT</source>
        <translation>Добавляет вокруг паспарту классическую рамку с текстурой.</translation>
    </message>
    <message>
        <source>Add Classic Frame</source>
        <translation>Классическая рамка</translation>
    </message>
    <message>
        <source>vintageFrameColor_HINT</source>
        <translation>Цвет виньетки.</translation>
    </message>
    <message>
        <source>Frame Color</source>
        <comment>Vintage Frame</comment>
        <translation>Цвет рамки</translation>
    </message>
    <message>
        <source>vintageTransparent_HINT</source>
        <translation>Делает виньетку прозрачной вместо цветной.</translation>
    </message>
    <message>
        <source>vintageSize_HINT</source>
        <translation>Размер виньетки.</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>Vintage Frame</comment>
        <translation>Размер</translation>
    </message>
    <message>
        <source>vintageOpacity_HINT</source>
        <translation>Непрозрачность виньетки.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <comment>Vintage Frame</comment>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>vintageShape_HINT</source>
        <translation>Форма виньетки, от круглой до прямоугольной.</translation>
    </message>
    <message>
        <source>Shape</source>
        <comment>Vintage Frame</comment>
        <translation>Форма</translation>
    </message>
    <message>
        <source>vintageSmooth_HINT</source>
        <translation>Насколько мягко виньетка переходит в изображение.</translation>
    </message>
    <message>
        <source>Smooth Transition</source>
        <comment>Vintage Frame</comment>
        <translation>Плавный переход</translation>
    </message>
    <message>
        <source>vintageOffset_HINT</source>
        <translation>Сдвигает центр виньетки.</translation>
    </message>
    <message>
        <source>stripeStripeCount_HINT</source>
        <translation>Число полос.</translation>
    </message>
    <message>
        <source>Stripe Count</source>
        <translation>Число полос</translation>
    </message>
    <message>
        <source>stripeStripeSlope_HINT</source>
        <translation>Наклон полос.</translation>
    </message>
    <message>
        <source>Stripe Slope</source>
        <translation>Наклон полос</translation>
    </message>
    <message>
        <source>stripeStripeBend_HINT</source>
        <translation>Насколько изгибаются полосы.</translation>
    </message>
    <message>
        <source>Stripe Bend</source>
        <translation>Изгиб полос</translation>
    </message>
    <message>
        <source>stripeStartAlign_HINT</source>
        <translation>Где начинается первая полоса.</translation>
    </message>
    <message>
        <source>Start Stripe Align</source>
        <translation>Начало полос</translation>
    </message>
    <message>
        <source>stripeStartWidth_HINT</source>
        <translation>Ширина первой полосы; отметьте флажок, чтобы закрепить её.</translation>
    </message>
    <message>
        <source>Start Stripe Width</source>
        <translation>Ширина начала</translation>
    </message>
    <message>
        <source>stripeSplitterWidth_HINT</source>
        <translation>Ширина линий между полосами.</translation>
    </message>
    <message>
        <source>Splitter Width</source>
        <translation>Ширина разделителя</translation>
    </message>
    <message>
        <source>stripeSplitterColor_HINT</source>
        <translation>Цвет линий между полосами.</translation>
    </message>
    <message>
        <source>Splitter Color</source>
        <translation>Цвет разделителя</translation>
    </message>
    <message>
        <source>To Left</source>
        <translation>Слева</translation>
    </message>
    <message>
        <source>stripeHueDelta_HINT</source>
        <translation>Изменение тона от полосы к полосе.</translation>
    </message>
    <message>
        <source>Hue (Delta)</source>
        <translation>Тон (дельта)</translation>
    </message>
    <message>
        <source>stripeSatDelta_HINT</source>
        <translation>Изменение насыщенности от полосы к полосе.</translation>
    </message>
    <message>
        <source>Saturation (Delta)</source>
        <translation>Насыщенность (дельта)</translation>
    </message>
    <message>
        <source>stripeLumDelta_HINT</source>
        <translation>Изменение яркости от полосы к полосе.</translation>
    </message>
    <message>
        <source>Luminance (Delta)</source>
        <translation>Яркость (дельта)</translation>
    </message>
    <message>
        <source>stripeColorize_HINT</source>
        <translation>Тонирует полосы одним цветом.</translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation>Тонировать</translation>
    </message>
    <message>
        <source>stripeColor_HINT</source>
        <translation>Щёлкните, чтобы выбрать оттенок полос.</translation>
    </message>
    <message>
        <source>To Right</source>
        <translation>Справа</translation>
    </message>
    <message>
        <source>RandomShape_HINT</source>
        <translation>Выбирает случайные значения для формы полос.</translation>
    </message>
    <message>
        <source>Random Shape</source>
        <comment>Button</comment>
        <translation>Случайная форма</translation>
    </message>
    <message>
        <source>RandomColors_HINT</source>
        <translation>Выбирает случайные значения для цветов полос.</translation>
    </message>
    <message>
        <source>Random Colors</source>
        <comment>Button</comment>
        <translation>Случайные цвета</translation>
    </message>
    <message>
        <source>Sundries</source>
        <translation>Разное</translation>
    </message>
    <message>
        <source>Channel Shifts</source>
        <translation>Сдвиги каналов</translation>
    </message>
    <message>
        <source>Red shift_HINT</source>
        <translation>Сдвиг красного канала.</translation>
    </message>
    <message>
        <source>Red shift</source>
        <translation>Сдвиг красного</translation>
    </message>
    <message>
        <source>Green shift_HINT</source>
        <translation>Сдвиг зелёного канала.</translation>
    </message>
    <message>
        <source>Green shift</source>
        <translation>Сдвиг зелёного</translation>
    </message>
    <message>
        <source>Blue shift_HINT</source>
        <translation>Сдвиг синего канала.</translation>
    </message>
    <message>
        <source>Blue shift</source>
        <translation>Сдвиг синего</translation>
    </message>
    <message>
        <source>Interlacing</source>
        <translation>Чересстрочность</translation>
    </message>
    <message>
        <source>Interlacing method_HINT</source>
        <translation>Как рисуются линии чересстрочности.</translation>
    </message>
    <message>
        <source>Interlacing method</source>
        <translation>Способ чересстрочности</translation>
    </message>
    <message>
        <source>Interlacing step_HINT</source>
        <translation>Расстояние между линиями чересстрочности.</translation>
    </message>
    <message>
        <source>Interlacing step</source>
        <translation>Шаг чересстрочности</translation>
    </message>
    <message>
        <source>Interlacing contrast_HINT</source>
        <translation>Контраст линий чересстрочности.</translation>
    </message>
    <message>
        <source>Interlacing contrast</source>
        <translation>Контраст чересстрочности</translation>
    </message>
    <message>
        <source>Interlacing opacity_HINT</source>
        <translation>Непрозрачность линий чересстрочности.</translation>
    </message>
    <message>
        <source>Interlacing opacity</source>
        <translation>Непрозрачность чересстрочности</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Шум</translation>
    </message>
    <message>
        <source>Noise opacity_HINT</source>
        <translation>Непрозрачность шума.</translation>
    </message>
    <message>
        <source>Noise opacity</source>
        <translation>Непрозрачность шума</translation>
    </message>
    <message>
        <source>Shift and Stretches</source>
        <translation>Сдвиги и растяжения</translation>
    </message>
    <message>
        <source>Min/Max Height_HINT</source>
        <translation>Наименьшая и наибольшая высота сдвигаемых блоков.</translation>
    </message>
    <message>
        <source>Min/Max Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>Min/Max Width_HINT</source>
        <translation>Наименьшая и наибольшая ширина сдвигаемых блоков.</translation>
    </message>
    <message>
        <source>Min/Max Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Coef Shifts_HINT</source>
        <translation>Сила сдвигов блоков.</translation>
    </message>
    <message>
        <source>Coef Shifts</source>
        <translation>Коэфф. сдвигов</translation>
    </message>
    <message>
        <source>Simple Shifts Density_HINT</source>
        <translation>Сколько блоков сдвигается.</translation>
    </message>
    <message>
        <source>Simple Shifts Density</source>
        <translation>Простые сдвиги</translation>
    </message>
    <message>
        <source>Simple Stretches Density_HINT</source>
        <translation>Сколько блоков растягивается.</translation>
    </message>
    <message>
        <source>Simple Stretches Density</source>
        <translation>Простые растяжения</translation>
    </message>
    <message>
        <source>Min/Max Stretches_HINT</source>
        <translation>Наименьшее и наибольшее растяжение блоков.</translation>
    </message>
    <message>
        <source>Min/Max Stretches</source>
        <translation>Растяжение</translation>
    </message>
    <message>
        <source>Inverse Shifts Density_HINT</source>
        <translation>Сколько блоков сдвигается с инвертированными цветами.</translation>
    </message>
    <message>
        <source>Inverse Shifts Density</source>
        <translation>Обратные сдвиги</translation>
    </message>
    <message>
        <source>Inverse Image_HINT</source>
        <translation>Инвертирует цвета всего изображения.</translation>
    </message>
    <message>
        <source>Inverse Image</source>
        <translation>Инверсия</translation>
    </message>
    <message>
        <source>Random Seed_HINT</source>
        <translation>Выбирает новое случайное начальное значение для узора глитча.</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Подпись</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>Возвращает каждый параметр текущего эффекта к значению по умолчанию.</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Сбросить к настройкам по умолчанию</translation>
    </message>
    <message>
        <source>Pen Settings</source>
        <translation>Настройки пера</translation>
    </message>
    <message>
        <source>Pen Size_HINT</source>
        <comment>page Focus</comment>
        <translation>Размер пера маски.</translation>
    </message>
    <message>
        <source>Pen Size</source>
        <translation>Размер пера</translation>
    </message>
    <message>
        <source>Filled with color_HINT</source>
        <translation>Показывает замаскированную область, залитую цветом рядом.</translation>
    </message>
    <message>
        <source>Filled with color</source>
        <translation>Заливка цветом</translation>
    </message>
    <message>
        <source>Chess field_HINT</source>
        <translation>Показывает замаскированную область шахматным полем.</translation>
    </message>
    <message>
        <source>&quot;Chess field&quot;</source>
        <translation>«Шахматное поле»</translation>
    </message>
    <message>
        <source>Opacity_HINT</source>
        <comment>PenParam</comment>
        <translation>Непрозрачность маски, показанной поверх изображения.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <comment>PenParam</comment>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>This mode not support by batching</source>
        <translation>Этот режим не поддерживает пакетную обработку</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <source>Frames Packs</source>
        <translation>Наборы рамок</translation>
    </message>
    <message>
        <source>Clip photo by central area</source>
        <translation>Обрезать фото по центральной области</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Удалить выбранные</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Удалить все</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>Selected rows will be removed, are you sure ?</source>
        <translation>Выбранные строки будут удалены. Продолжить?</translation>
    </message>
    <message>
        <source>All rows will be removed, are you sure ?</source>
        <translation>Все строки будут удалены. Продолжить?</translation>
    </message>
    <message>
        <source>User presets</source>
        <translation>Пользовательские наборы</translation>
    </message>
    <message>
        <source>The batch applies the saved preset chosen here, not the unsaved changes in the window (&quot;%1&quot;): save them as a preset to apply them.</source>
        <translation>Пакетная обработка применяет выбранный здесь сохранённый пресет, а не несохранённые изменения в окне («%1»): сохраните их как пресет, чтобы применить.</translation>
    </message>
    <message>
        <source>The batch applies the saved preset chosen here.</source>
        <translation>Пакетная обработка применяет выбранный здесь сохранённый пресет.</translation>
    </message>
    <message>
        <source>page_Holes FramePreview</source>
        <translation>Рамка из набора с проёмами для фотографий: перетащите фотографию из ленты на проём, чтобы поместить её туда.</translation>
    </message>
</context>
<context>
    <name>WorkSpace</name>
    <message>
        <source>Guidelines Dialog...</source>
        <translation>Диалог направляющих...</translation>
    </message>
    <message>
        <source>GuidelinesDlg_HINT</source>
        <translation>Показывает направляющие и добавляет, изменяет или удаляет их по положению и углу.</translation>
    </message>
    <message>
        <source>Guideline Delete</source>
        <translation>Удалить направляющую</translation>
    </message>
    <message>
        <source>GuidelineDelete_HINT</source>
        <translation>Удаляет направляющую под указателем.</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Убрать направляющие</translation>
    </message>
    <message>
        <source>ClearGuidelines_HINT</source>
        <translation>Удаляет все направляющие документа.</translation>
    </message>
    <message>
        <source>Lock Guidelines</source>
        <translation>Закрепить направляющие</translation>
    </message>
    <message>
        <source>LockGuidelines_HINT</source>
        <translation>Закрепляет направляющие, чтобы их нельзя было сдвинуть или удалить.</translation>
    </message>
</context>
<context>
    <name>ZipLibrary</name>
    <message>
        <source>1-Antique</source>
        <translation>Старина</translation>
    </message>
    <message>
        <source>2-Wood</source>
        <translation>Дерево</translation>
    </message>
    <message>
        <source>3-Stone</source>
        <translation>Камень</translation>
    </message>
    <message>
        <source>4-Ornament</source>
        <translation>Орнамент</translation>
    </message>
    <message>
        <source>5-Metal</source>
        <translation>Металл</translation>
    </message>
    <message>
        <source>6-Festive</source>
        <translation>Праздник</translation>
    </message>
    <message>
        <source>1-Hearts</source>
        <translation>Сердца</translation>
    </message>
    <message>
        <source>2-Happy Birthday</source>
        <translation>С днём рождения</translation>
    </message>
    <message>
        <source>3-Flowers</source>
        <translation>Цветы</translation>
    </message>
    <message>
        <source>4-Stars</source>
        <translation>Звёзды</translation>
    </message>
    <message>
        <source>5-Winter</source>
        <translation>Зима</translation>
    </message>
    <message>
        <source>6-Shapes</source>
        <translation>Фигуры</translation>
    </message>
    <message>
        <source>3-Surface</source>
        <translation>Поверхность</translation>
    </message>
    <message>
        <source>&lt;Custom&gt;...</source>
        <translation>&lt;Свой&gt;...</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Не найдено</translation>
    </message>
</context>
<context>
    <name>Zorpa::DataView::WorkSpaceWindow</name>
    <message>
        <source>Blending Options...</source>
        <translation>Параметры наложения...</translation>
    </message>
    <message>
        <source>Blending Options</source>
        <translation>Параметры наложения</translation>
    </message>
</context>
<context>
    <name>Batching</name>
    <message numerus="yes">
        <source>%n picture(s) had been written before the batch stopped.</source>
        <translation>
            <numerusform>До остановки пакета было записано %n изображение.</numerusform>
            <numerusform>До остановки пакета было записано %n изображения.</numerusform>
            <numerusform>До остановки пакета было записано %n изображений.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) written to %1.</source>
        <translation>
            <numerusform>%n изображение записано в %1.</numerusform>
            <numerusform>%n изображения записаны в %1.</numerusform>
            <numerusform>%n изображений записано в %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... и ещё %n</numerusform>
            <numerusform>... и ещё %n</numerusform>
            <numerusform>... и ещё %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out:</source>
        <translation>Пропущены:</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Пакетная обработка</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>с</translation>
    </message>
    <message>
        <source>min</source>
        <translation>мин</translation>
    </message>
    <message>
        <source>day(s)</source>
        <translation>дн.</translation>
    </message>
    <message>
        <source>hour(s)</source>
        <translation>ч</translation>
    </message>
    <message>
        <source>Time remain</source>
        <translation>Осталось времени</translation>
    </message>
    <message>
        <source>the effect left it as it was</source>
        <translation>эффект оставил его без изменений</translation>
    </message>
    <message>
        <source>Invalid source folder name</source>
        <translation>Недопустимое имя исходной папки</translation>
    </message>
    <message>
        <source>Invalid target folder name</source>
        <translation>Недопустимое имя целевой папки</translation>
    </message>
    <message>
        <source>Scanning of folders</source>
        <translation>Просмотр папок</translation>
    </message>
    <message>
        <source>not a picture of a type the program reads</source>
        <translation>не изображение того типа, который читает программа</translation>
    </message>
    <message>
        <source>There are no files of supported types</source>
        <translation>Нет файлов поддерживаемых типов</translation>
    </message>
    <message>
        <source>Error saving to file</source>
        <translation>Ошибка сохранения в файл</translation>
    </message>
    <message>
        <source>Cannot create folder</source>
        <translation>Не удаётся создать папку</translation>
    </message>
    <message>
        <source>Processing %1 of %2</source>
        <translation>Обработка %1 из %2</translation>
    </message>
    <message>
        <source>Error loading from file</source>
        <translation>Ошибка загрузки из файла</translation>
    </message>
    <message>
        <source>Error applying a filter</source>
        <translation>Ошибка применения фильтра</translation>
    </message>
</context>
<context>
    <name>TVelmoriaActionSet</name>
    <message>
        <source>The help cannot be opened: no program on this computer opens
%1</source>
        <translation>Не удаётся открыть справку: ни одна программа на этом компьютере не открывает
%1</translation>
    </message>
</context>
<context>
    <name>ZorpaApplication</name>
    <message>
        <source>This file does not exist:</source>
        <translation>Этот файл не существует:</translation>
    </message>
    <message>
        <source>These files do not exist:</source>
        <translation>Эти файлы не существуют:</translation>
    </message>
</context>
<context>
    <name>PluginUI</name>
    <message>
        <source>The file does not exist.</source>
        <translation>Файл не существует.</translation>
    </message>
    <message>
        <source>This is a folder, not a picture.</source>
        <translation>Это папка, а не изображение.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Не удаётся прочитать файл: %1</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Файл пуст.</translation>
    </message>
    <message>
        <source>PDF documents are written by the program, not read.</source>
        <translation>Программа записывает документы PDF, но не читает их.</translation>
    </message>
    <message>
        <source>The file is damaged or incomplete.</source>
        <translation>Файл повреждён или неполон.</translation>
    </message>
    <message>
        <source>Reader's report: %1</source>
        <translation>Отчёт модуля чтения: %1</translation>
    </message>
    <message>
        <source>It is not a picture of a type the program reads.</source>
        <translation>Это не изображение того типа, который читает программа.</translation>
    </message>
    <message>
        <source>%1 cannot be opened (in %2).</source>
        <translation>Не удаётся открыть %1 (в %2).</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Overwrite this preset?</source>
        <translation>Перезаписать этот пресет?</translation>
    </message>
    <message>
        <source>Delete this preset?</source>
        <translation>Удалить этот пресет?</translation>
    </message>
    <message>
        <source>Do you use result as source image?</source>
        <translation>Использовать результат как исходное изображение?</translation>
    </message>
    <message>
        <source>Presets (*.arts *.frame)</source>
        <translation>Пресеты (*.arts *.frame)</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ОШИБКА</translation>
    </message>
    <message>
        <source>Not found pack file</source>
        <translation>Файл набора не найден</translation>
    </message>
    <message>
        <source>Not open pack archive</source>
        <translation>Не удаётся открыть архив набора</translation>
    </message>
    <message>
        <source>Not found custom frame file</source>
        <translation>Файл пользовательской рамки не найден</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>How the source and the result are shown</source>
        <translation>Как показываются исходное изображение и результат</translation>
    </message>
    <message>
        <source>%1 is damaged: its data ends before the picture does. What could be read is shown; the rest of the picture is made up (grey or coarse). Save the result under another name to keep the file as it is.</source>
        <translation>Файл %1 повреждён: его данные заканчиваются раньше изображения. Показано то, что удалось прочитать; остальная часть изображения достроена (серым или грубо). Сохраните результат под другим именем, чтобы файл остался прежним.</translation>
    </message>
    <message>
        <source>%1 opened damaged, with part of the picture made up. Replace the file with this result?</source>
        <translation>Файл %1 открыт повреждённым, часть изображения достроена. Заменить файл этим результатом?</translation>
    </message>
    <message>
        <source>The layers of %1 cannot be kept under the result (the effect changed the picture's size, place or colour model): the file will hold the result as one flat picture.</source>
        <translation>Слои файла %1 нельзя сохранить под результатом (эффект изменил размер, положение или цветовую модель изображения): файл будет содержать результат как одно сведённое изображение.</translation>
    </message>
    <message>
        <source>Save anyway?</source>
        <translation>Всё равно сохранить?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>start_Plugin_Hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Добро пожаловать&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Откройте изображение (Ctrl+O или перетащите файл в окно), выберите эффект в списке выше и настройте его параметры. Панель подсказок описывает элемент под указателем мыши.</translation>
    </message>
    <message>
        <source>%1 holds saved selections that the picture in the window does not: %2. A save keeps them only where it keeps the file's layers, in the program's own documents.</source>
        <translation>%1 содержит сохранённые выделения, которых нет у изображения в окне: %2. Сохранение оставляет их только там, где сохраняются слои файла, — в собственных документах программы.</translation>
    </message>
    <message>
        <source>This is a pipe, device or socket, not a picture.</source>
        <translation>Это канал, устройство или сокет, а не изображение.</translation>
    </message>
    <message>
        <source>One view</source>
        <translation>Один вид</translation>
    </message>
    <message>
        <source>Tabs</source>
        <translation>Вкладки</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Рядом</translation>
    </message>
    <message>
        <source>Above and below</source>
        <translation>Друг над другом</translation>
    </message>
    <message>
        <source>Saved selections the file does not keep: %1</source>
        <translation>Сохранённые выделения, которые файл не сохраняет: %1</translation>
    </message>
    <message>
        <source>clip paths</source>
        <translation>обтравочные контуры</translation>
    </message>
    <message>
        <source>masks</source>
        <translation>маски</translation>
    </message>
    <message>
        <source>filters</source>
        <translation>фильтры</translation>
    </message>
    <message>
        <source>pattern fills</source>
        <translation>заливки узором</translation>
    </message>
    <message>
        <source>markers</source>
        <translation>маркеры</translation>
    </message>
    <message>
        <source>dashed strokes</source>
        <translation>пунктирные обводки</translation>
    </message>
    <message>
        <source>focal points of radial gradients</source>
        <translation>фокусы радиальных градиентов</translation>
    </message>
    <message>
        <source>gradients that repeat or reflect (spread methods)</source>
        <translation>повторяющиеся или отражённые градиенты (способы распространения)</translation>
    </message>
    <message>
        <source>%1 holds parts that the program does not draw: %2. The picture differs from what other programs show there, and a save keeps it as it is shown here.</source>
        <translation>%1 содержит части, которые программа не рисует: %2. Изображение отличается от того, что показывают другие программы, и сохранение оставляет его таким, каким оно показано здесь.</translation>
    </message>
    <message>
        <source>Paths the file does not keep: %1</source>
        <translation>Контуры, которые файл не сохраняет: %1</translation>
    </message>
    <message>
        <source>%1 holds paths that the picture in the window does not: %2. A save keeps them only where it keeps the file's layers, in the program's own documents and in PSD and PSB files.</source>
        <translation>%1 содержит контуры, которых нет в изображении в окне: %2. При сохранении они остаются только там, где сохраняются слои файла: в собственных документах программы и в файлах PSD и PSB.</translation>
    </message>
    <message>
        <source>%1 is damaged: its data ends after the picture shown, which is whole, and a later page or the transparency mask that followed it is lost. Save the result under another name to keep the file as it is.</source>
        <translation>Файл %1 повреждён: его данные заканчиваются после показанного изображения, которое цело, и следующая страница или маска прозрачности после него потеряна. Сохраните результат под другим именем, чтобы файл остался прежним.</translation>
    </message>
    <message>
        <source>%1 opened damaged: its picture is whole, but a later page or the transparency mask is lost, and the result keeps only the picture. Replace the file with this result?</source>
        <translation>Файл %1 открыт повреждённым: изображение цело, но следующая страница или маска прозрачности потеряна, и результат сохраняет только изображение. Заменить файл этим результатом?</translation>
    </message>
    <message>
        <source>%1 links to pictures that were not read: %2. Only PNG and JPEG files in the SVG file's folder or below it are read (no absolute paths, network addresses, pipes or devices); the picture lacks them, and a save does not keep them.</source>
        <translation>%1 ссылается на изображения, которые не были прочитаны: %2. Читаются только файлы PNG и JPEG из папки файла SVG и её подпапок (без абсолютных путей, сетевых адресов, каналов и устройств); в изображении их нет, и при сохранении они не сохраняются.</translation>
    </message>
    <message>
        <source>Printed into the PDF file %1.</source>
        <translation>Напечатано в PDF-файл %1.</translation>
    </message>
    <message>
        <source>Nothing was printed: %1 could not be written.</source>
        <translation>Ничего не напечатано: не удалось записать %1.</translation>
    </message>
    <message>
        <source>The print job went to the spooler of %1.</source>
        <translation>Задание печати передано в очередь %1.</translation>
    </message>
    <message>
        <source>The spooler of %1 refused the print job: nothing was printed.</source>
        <translation>Очередь %1 отклонила задание печати: ничего не напечатано.</translation>
    </message>
</context>
<context>
    <name>BatchUIClass</name>
    <message>
        <source>Original Format</source>
        <translation>Исходный формат</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Invalid source folder name</source>
        <translation>Недопустимое имя исходной папки</translation>
    </message>
    <message>
        <source>Invalid target folder name</source>
        <translation>Недопустимое имя целевой папки</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Пакетная обработка</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Набор настроек</translation>
    </message>
    <message>
        <source>Source Folder</source>
        <translation>Исходная папка</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Recursive scanning of folders</source>
        <translation>Включая вложенные папки</translation>
    </message>
    <message>
        <source>Target Folder</source>
        <translation>Папка назначения</translation>
    </message>
    <message>
        <source>Target Filename</source>
        <translation>Имя файла назначения</translation>
    </message>
    <message>
        <source>Original filename</source>
        <translation>Исходное имя</translation>
    </message>
    <message>
        <source>Add suffix</source>
        <translation>Добавить суффикс</translation>
    </message>
    <message>
        <source>New name (with numbering)</source>
        <translation>Новое имя (с нумерацией)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>For RAW</source>
        <translation>Для RAW</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начать</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>SaveAsOptions_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Параметры сохранения&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Формат и параметры, с которыми пакетная обработка сохраняет каждое изображение.</translation>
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
        <translation>Изображения Hald</translation>
    </message>
</context>
<context>
    <name>DocumentFilters</name>
    <message>
        <source>Custom</source>
        <translation>Пользовательский</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Empty LUT</source>
        <translation>Пустая LUT</translation>
    </message>
    <message>
        <source>Import LUT</source>
        <translation>Импорт LUT</translation>
    </message>
    <message>
        <source>3D LUT &quot;%1&quot;
already exist, override ?</source>
        <translation>3D LUT «%1»
уже существует. Заменить?</translation>
    </message>
    <message>
        <source>Error copy the LUT file to:
&quot;%1&quot;</source>
        <translation>Ошибка копирования файла LUT в:
«%1»</translation>
    </message>
    <message>
        <source>Export LUT</source>
        <translation>Экспорт LUT</translation>
    </message>
    <message>
        <source>Delete the 3D LUT &quot;%1&quot;?</source>
        <translation>Удалить 3D LUT «%1»?</translation>
    </message>
    <message>
        <source>Save custom preset</source>
        <translation>Сохранить пользовательский пресет</translation>
    </message>
    <message>
        <source>Delete custom preset</source>
        <translation>Удалить пользовательский пресет</translation>
    </message>
    <message>
        <source>Cancel save custom preset</source>
        <translation>Отменить сохранение пользовательского пресета</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; reservied</source>
        <translation>Имя пресета «%1» зарезервировано</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; already exist, override ?</source>
        <translation>Пресет с именем «%1» уже существует. Заменить?</translation>
    </message>
    <message>
        <source>Preset already exist</source>
        <translation>Набор уже существует</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a LUT file: it is %2</source>
        <translation>«%1» — не файл LUT: это %2</translation>
    </message>
    <message>
        <source>Incompatible Color Space</source>
        <translation>Несовместимое цветовое пространство</translation>
    </message>
    <message>
        <source>The presets file is designed for another effect</source>
        <translation>Файл пресетов предназначен для другого эффекта</translation>
    </message>
</context>
<context>
    <name>Presets</name>
    <message>
        <source>presets</source>
        <translation>пресеты</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Пресеты</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>Экспорт пресета</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>Импорт пресета</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Unsupported filter type</source>
        <translation>Неподдерживаемый тип фильтра</translation>
    </message>
    <message>
        <source>Setting error of preset mode</source>
        <translation>Ошибка установки режима пресетов</translation>
    </message>
    <message>
        <source>Error opening frame library</source>
        <translation>Ошибка открытия библиотеки рамок</translation>
    </message>
    <message>
        <source>Source image load error</source>
        <translation>Ошибка загрузки исходного изображения</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Ошибка возврата данных изображения в основное приложение</translation>
    </message>
    <message>
        <source>Error opening FramePack0.zip file</source>
        <translation>Ошибка открытия файла FramePack0.zip</translation>
    </message>
    <message>
        <source>You can not use this picture as a frame. There are no transparent pixels.
The frame must include a transparent area.</source>
        <translation>Это изображение нельзя использовать как рамку: в нём нет прозрачных пикселей.
Рамка должна содержать прозрачную область.</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Unload overlay image</source>
        <translation>Убрать наложенное изображение</translation>
    </message>
    <message>
        <source>Unable load file '%1'</source>
        <translation>Не удаётся загрузить файл «%1»</translation>
    </message>
    <message>
        <source>page_Holes imageListView HINT</source>
        <translation>Фотографии для проёмов рамки: перетащите фотографию на проём рамки.</translation>
    </message>
</context>
<context>
    <name>QuitDialog</name>
    <message>
        <source>Do you want to save the changes?</source>
        <translation>Сохранить изменения?</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>&amp;Don't save</source>
        <translation>&amp;Не сохранять</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>Do you want to save the changes to %1?</source>
        <translation>Сохранить изменения в %1?</translation>
    </message>
    <message>
        <source>&amp;Don't apply</source>
        <translation>&amp;Не применять</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Применить</translation>
    </message>
    <message>
        <source>Do you want to apply the changes?</source>
        <translation>Применить изменения?</translation>
    </message>
    <message>
        <source>Do you want to apply the changes to %1?</source>
        <translation>Применить изменения к %1?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>Velmoria</name>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Interrupt image processing?</source>
        <translation>Прервать обработку изображения?</translation>
    </message>
    <message>
        <source>Select image with transparent area</source>
        <translation>Выберите изображение с прозрачной областью</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Изображение PNG (*.png)</translation>
    </message>
    <message>
        <source>Texture will be clean, you certain?</source>
        <translation>Текстура будет очищена. Продолжить?</translation>
    </message>
    <message>
        <source>Image not have alpha channel</source>
        <translation>У изображения нет альфа-канала</translation>
    </message>
    <message>
        <source>There is no memory for filter work</source>
        <translation>Недостаточно памяти для эффекта</translation>
    </message>
    <message>
        <source>Empty texture inadmissibly</source>
        <translation>Пустая текстура недопустима</translation>
    </message>
    <message>
        <source>Unnamed image, select texture again</source>
        <translation>Изображение без имени, выберите текстуру снова</translation>
    </message>
    <message>
        <source>Unable load texture image</source>
        <translation>Не удаётся загрузить изображение текстуры</translation>
    </message>
    <message>
        <source>Incomplete color space</source>
        <translation>Неполное цветовое пространство</translation>
    </message>
    <message>
        <source>Image already is pure gray</source>
        <translation>Изображение уже полностью серое</translation>
    </message>
    <message>
        <source>Transparency is locked on this layer. You can use color.
Or back to the editor and unlock transparency / duplicate the layer.</source>
        <translation>Прозрачность этого слоя закреплена. Можно использовать цвет.
Или вернитесь в редактор и снимите закрепление прозрачности / создайте копию слоя.</translation>
    </message>
    <message>
        <source>Velmoria preset</source>
        <translation>Пресет Velmoria</translation>
    </message>
    <message>
        <source>Load parameters from</source>
        <translation>Загрузить параметры из</translation>
    </message>
    <message>
        <source>Save current parameters as</source>
        <translation>Сохранить текущие параметры как</translation>
    </message>
</context>
<context>
    <name>PresetsDialogUIClass</name>
    <message>
        <source>User presets</source>
        <translation>Пользовательские пресеты</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Import presets</source>
        <translation>Импорт пресетов</translation>
    </message>
    <message>
        <source>Export presets</source>
        <translation>Экспорт пресетов</translation>
    </message>
</context>
<context>
    <name>ACCOptionsDlg</name>
    <message>
        <source>Auto Color Correction Options</source>
        <translation>Параметры автоматической цветокоррекции</translation>
    </message>
    <message>
        <source>Algorithms</source>
        <translation>Алгоритмы</translation>
    </message>
    <message>
        <source>Enhance Monochromatic Contrast</source>
        <translation>Усилить монохромный контраст</translation>
    </message>
    <message>
        <source>Enhance Per Channel Contrast</source>
        <translation>Усилить контраст по каналам</translation>
    </message>
    <message>
        <source>Target Colors &amp;&amp; Clipping</source>
        <translation>Целевые цвета и отсечение</translation>
    </message>
    <message>
        <source>Shadows clip</source>
        <translation>Отсечение теней</translation>
    </message>
    <message>
        <source>Highlights clip</source>
        <translation>Отсечение светов</translation>
    </message>
    <message>
        <source>Save as defaults</source>
        <translation>Сохранить по умолчанию</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Восстановить по умолчанию</translation>
    </message>
</context>
<context>
    <name>CTX:PresetsVelmoria</name>
    <message>
        <source>Almond</source>
        <translation>Миндаль</translation>
    </message>
    <message>
        <source>Black Strokes</source>
        <translation>Чёрные штрихи</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Облако</translation>
    </message>
    <message>
        <source>Double Frame</source>
        <translation>Двойная рамка</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>Стекло</translation>
    </message>
    <message>
        <source>Glaze</source>
        <translation>Глазурь</translation>
    </message>
    <message>
        <source>Gold Frame</source>
        <translation>Золотая рамка</translation>
    </message>
    <message>
        <source>Harmony</source>
        <translation>Гармония</translation>
    </message>
    <message>
        <source>Memory Book</source>
        <translation>Книга воспоминаний</translation>
    </message>
    <message>
        <source>Postcard</source>
        <translation>Открытка</translation>
    </message>
    <message>
        <source>Retro Style</source>
        <translation>Ретро-стиль</translation>
    </message>
    <message>
        <source>Silver Frame</source>
        <translation>Серебряная рамка</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Винтаж</translation>
    </message>
    <message>
        <source>B&amp;W Photo</source>
        <translation>Ч/б фото</translation>
    </message>
    <message>
        <source>B&amp;W Bright</source>
        <translation>Ч/б светлое</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Сепия</translation>
    </message>
    <message>
        <source>Sepia Light</source>
        <translation>Светлая сепия</translation>
    </message>
    <message>
        <source>Warm</source>
        <translation>Тёплый</translation>
    </message>
    <message>
        <source>Restrained Color</source>
        <translation>Сдержанный цвет</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Apple Green</source>
        <translation>Яблочно-зелёный</translation>
    </message>
    <message>
        <source>Baroque</source>
        <translation>Барокко</translation>
    </message>
    <message>
        <source>Bohemian</source>
        <translation>Богемный</translation>
    </message>
    <message>
        <source>Calamondin</source>
        <translation>Каламондин</translation>
    </message>
    <message>
        <source>Dark Green</source>
        <translation>Тёмно-зелёный</translation>
    </message>
    <message>
        <source>Easter</source>
        <translation>Пасха</translation>
    </message>
    <message>
        <source>Flower Garland</source>
        <translation>Цветочная гирлянда</translation>
    </message>
    <message>
        <source>Forget-Me-Not</source>
        <translation>Незабудка</translation>
    </message>
    <message>
        <source>Geometric</source>
        <translation>Геометрия</translation>
    </message>
    <message>
        <source>Gothic</source>
        <translation>Готика</translation>
    </message>
    <message>
        <source>Gray Alder Wood</source>
        <translation>Серая ольха</translation>
    </message>
    <message>
        <source>Gray Brick</source>
        <translation>Серый кирпич</translation>
    </message>
    <message>
        <source>Holly</source>
        <translation>Падуб</translation>
    </message>
    <message>
        <source>Jingle Bells</source>
        <translation>Бубенцы</translation>
    </message>
    <message>
        <source>Jungle</source>
        <translation>Джунгли</translation>
    </message>
    <message>
        <source>Lemon Chiffon</source>
        <translation>Лимонный шифон</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Письмо</translation>
    </message>
    <message>
        <source>Luxury</source>
        <translation>Роскошь</translation>
    </message>
    <message>
        <source>Moss Green</source>
        <translation>Цвет мха</translation>
    </message>
    <message>
        <source>Pumpkins</source>
        <translation>Тыквы</translation>
    </message>
    <message>
        <source>Shabby Chic</source>
        <translation>Шебби-шик</translation>
    </message>
    <message>
        <source>Simple Elegance</source>
        <translation>Простая элегантность</translation>
    </message>
    <message>
        <source>Snowflakes</source>
        <translation>Снежинки</translation>
    </message>
    <message>
        <source>Xmas</source>
        <translation>Рождество</translation>
    </message>
    <message>
        <source>Black Frame</source>
        <translation>Чёрная рамка</translation>
    </message>
    <message>
        <source>Blackberry</source>
        <translation>Ежевика</translation>
    </message>
    <message>
        <source>Chief</source>
        <translation>Шеф</translation>
    </message>
    <message>
        <source>Cotton Candy</source>
        <translation>Сахарная вата</translation>
    </message>
    <message>
        <source>Duplex</source>
        <translation>Дуплекс</translation>
    </message>
    <message>
        <source>Elegant</source>
        <translation>Элегантный</translation>
    </message>
    <message>
        <source>Garnet</source>
        <translation>Гранат</translation>
    </message>
    <message>
        <source>Honeydew</source>
        <translation>Медовая дыня</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Лайм</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>Полночь</translation>
    </message>
    <message>
        <source>Misty</source>
        <translation>Туманный</translation>
    </message>
    <message>
        <source>Right Shift</source>
        <translation>Сдвиг вправо</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Тень</translation>
    </message>
    <message>
        <source>Wide Frame</source>
        <translation>Широкая рамка</translation>
    </message>
    <message>
        <source>Amethyst</source>
        <translation>Аметист</translation>
    </message>
    <message>
        <source>Cold Night</source>
        <translation>Холодная ночь</translation>
    </message>
    <message>
        <source>Ice Cream</source>
        <translation>Мороженое</translation>
    </message>
    <message>
        <source>Ice Flowers</source>
        <translation>Морозные узоры</translation>
    </message>
    <message>
        <source>Rime</source>
        <translation>Изморозь</translation>
    </message>
    <message>
        <source>Salt &amp; Pepper</source>
        <translation>Соль и перец</translation>
    </message>
    <message>
        <source>Sand Blast</source>
        <translation>Пескоструй</translation>
    </message>
    <message>
        <source>Snowstorm</source>
        <translation>Метель</translation>
    </message>
    <message>
        <source>Intense</source>
        <translation>Интенсивный</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>Естественный</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Роза</translation>
    </message>
    <message>
        <source>B&amp;W</source>
        <translation>Ч/б</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Чёрный</translation>
    </message>
    <message>
        <source>Blue Lines</source>
        <translation>Синие линии</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Коричневый</translation>
    </message>
    <message>
        <source>Color Halftone</source>
        <translation>Цветной растр</translation>
    </message>
    <message>
        <source>Comic Lines</source>
        <translation>Комиксные линии</translation>
    </message>
    <message>
        <source>Cross-Stitch</source>
        <translation>Вышивка крестом</translation>
    </message>
    <message>
        <source>Dash</source>
        <translation>Штрихи</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Точки</translation>
    </message>
    <message>
        <source>Gross BW</source>
        <translation>Грубое ч/б</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>Монохром</translation>
    </message>
    <message>
        <source>Orange Dots</source>
        <translation>Оранжевые точки</translation>
    </message>
    <message>
        <source>Pink Disco</source>
        <translation>Розовое диско</translation>
    </message>
    <message>
        <source>Pixel Art</source>
        <translation>Пиксель-арт</translation>
    </message>
    <message>
        <source>Pop Art</source>
        <translation>Поп-арт</translation>
    </message>
    <message>
        <source>Strips</source>
        <translation>Полосы</translation>
    </message>
    <message>
        <source>BW</source>
        <translation>Ч/б</translation>
    </message>
    <message>
        <source>BW Contrast</source>
        <translation>Контрастное ч/б</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Тёмный</translation>
    </message>
    <message>
        <source>Inverse</source>
        <translation>Инверсия</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Светлый</translation>
    </message>
    <message>
        <source>More Blue</source>
        <translation>Больше синего</translation>
    </message>
    <message>
        <source>More Green</source>
        <translation>Больше зелёного</translation>
    </message>
    <message>
        <source>More Red</source>
        <translation>Больше красного</translation>
    </message>
    <message>
        <source>Black Reverse</source>
        <translation>Чёрная изнанка</translation>
    </message>
    <message>
        <source>Bottom Curl</source>
        <translation>Загиб снизу</translation>
    </message>
    <message>
        <source>Bronze Reverse</source>
        <translation>Бронзовая изнанка</translation>
    </message>
    <message>
        <source>Celadon Background</source>
        <translation>Фон цвета селадон</translation>
    </message>
    <message>
        <source>Dark Lavender Background</source>
        <translation>Фон тёмной лаванды</translation>
    </message>
    <message>
        <source>Gold Reverse</source>
        <translation>Золотая изнанка</translation>
    </message>
    <message>
        <source>Left Curl</source>
        <translation>Загиб слева</translation>
    </message>
    <message>
        <source>Rouleau</source>
        <translation>Свиток</translation>
    </message>
    <message>
        <source>Silver Reverse</source>
        <translation>Серебряная изнанка</translation>
    </message>
    <message>
        <source>Slight Curl</source>
        <translation>Лёгкий загиб</translation>
    </message>
    <message>
        <source>Christmas</source>
        <translation>Рождество</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Классика</translation>
    </message>
    <message>
        <source>Darkwood</source>
        <translation>Тёмное дерево</translation>
    </message>
    <message>
        <source>Eggplant</source>
        <translation>Баклажан</translation>
    </message>
    <message>
        <source>Fandango</source>
        <translation>Фанданго</translation>
    </message>
    <message>
        <source>Flirt</source>
        <translation>Флирт</translation>
    </message>
    <message>
        <source>Gold Gigger</source>
        <translation>Золотой блеск</translation>
    </message>
    <message>
        <source>Graphite</source>
        <translation>Графит</translation>
    </message>
    <message>
        <source>Happy New Year</source>
        <translation>С Новым годом</translation>
    </message>
    <message>
        <source>Harvest</source>
        <translation>Урожай</translation>
    </message>
    <message>
        <source>Heliotrope</source>
        <translation>Гелиотроп</translation>
    </message>
    <message>
        <source>High-Tech</source>
        <translation>Хай-тек</translation>
    </message>
    <message>
        <source>Ivory</source>
        <translation>Слоновая кость</translation>
    </message>
    <message>
        <source>Old School</source>
        <translation>Старая школа</translation>
    </message>
    <message>
        <source>Oval</source>
        <translation>Овал</translation>
    </message>
    <message>
        <source>Peach</source>
        <translation>Персик</translation>
    </message>
    <message>
        <source>Photo Album</source>
        <translation>Фотоальбом</translation>
    </message>
    <message>
        <source>Platinum</source>
        <translation>Платина</translation>
    </message>
    <message>
        <source>Provence</source>
        <translation>Прованс</translation>
    </message>
    <message>
        <source>Quartz</source>
        <translation>Кварц</translation>
    </message>
    <message>
        <source>Romantic</source>
        <translation>Романтика</translation>
    </message>
    <message>
        <source>Sacrament</source>
        <translation>Таинство</translation>
    </message>
    <message>
        <source>White Chocolate</source>
        <translation>Белый шоколад</translation>
    </message>
    <message>
        <source>Winter Forest</source>
        <translation>Зимний лес</translation>
    </message>
    <message>
        <source>B-Day</source>
        <translation>День рождения</translation>
    </message>
    <message>
        <source>Camomile</source>
        <translation>Ромашка</translation>
    </message>
    <message>
        <source>Сelebration</source>
        <translation>Праздник</translation>
    </message>
    <message>
        <source>Christmas Balls</source>
        <translation>Ёлочные шары</translation>
    </message>
    <message>
        <source>Coffee Time</source>
        <translation>Время кофе</translation>
    </message>
    <message>
        <source>Comics</source>
        <translation>Комиксы</translation>
    </message>
    <message>
        <source>Cupid's-Delight</source>
        <translation>Радость Купидона</translation>
    </message>
    <message>
        <source>Flowers</source>
        <translation>Цветы</translation>
    </message>
    <message>
        <source>Green </source>
        <translation>Зелёный</translation>
    </message>
    <message>
        <source>Hall of Fame</source>
        <translation>Зал славы</translation>
    </message>
    <message>
        <source>Holiday Rush</source>
        <translation>Праздничная суета</translation>
    </message>
    <message>
        <source>Little Princess</source>
        <translation>Маленькая принцесса</translation>
    </message>
    <message>
        <source>Love Letter</source>
        <translation>Любовное письмо</translation>
    </message>
    <message>
        <source>Merry Xmas</source>
        <translation>Счастливого Рождества</translation>
    </message>
    <message>
        <source>Ornamental</source>
        <translation>Орнамент</translation>
    </message>
    <message>
        <source>Plants</source>
        <translation>Растения</translation>
    </message>
    <message>
        <source>Spring</source>
        <translation>Весна</translation>
    </message>
    <message>
        <source>Starry Sky</source>
        <translation>Звёздное небо</translation>
    </message>
    <message>
        <source>Stellar </source>
        <translation>Звёздный</translation>
    </message>
    <message>
        <source>Strawberry</source>
        <translation>Клубника</translation>
    </message>
    <message>
        <source>Sunny Day</source>
        <translation>Солнечный день</translation>
    </message>
    <message>
        <source>Sweet Couple </source>
        <translation>Милая пара</translation>
    </message>
    <message>
        <source>Trick or Treat</source>
        <translation>Сладость или гадость</translation>
    </message>
    <message>
        <source>Valentine</source>
        <translation>Валентинка</translation>
    </message>
    <message>
        <source>Vitrage</source>
        <translation>Витраж</translation>
    </message>
    <message>
        <source>Witchcraft</source>
        <translation>Колдовство</translation>
    </message>
    <message>
        <source>Xmas Cheer</source>
        <translation>Рождественское веселье</translation>
    </message>
    <message>
        <source>Yellow Shapes</source>
        <translation>Жёлтые фигуры</translation>
    </message>
    <message>
        <source>Black Coffee</source>
        <translation>Чёрный кофе</translation>
    </message>
    <message>
        <source>Black Mirror</source>
        <translation>Чёрное зеркало</translation>
    </message>
    <message>
        <source>Black Rags</source>
        <translation>Чёрные лохмотья</translation>
    </message>
    <message>
        <source>Caribbean</source>
        <translation>Карибы</translation>
    </message>
    <message>
        <source>Flour</source>
        <translation>Мука</translation>
    </message>
    <message>
        <source>Hot Sand</source>
        <translation>Горячий песок</translation>
    </message>
    <message>
        <source>Magic</source>
        <translation>Магия</translation>
    </message>
    <message>
        <source>Matt</source>
        <translation>Матовый</translation>
    </message>
    <message>
        <source>Metallic</source>
        <translation>Металлик</translation>
    </message>
    <message>
        <source>Newsprint</source>
        <translation>Газетная бумага</translation>
    </message>
    <message>
        <source>Rags</source>
        <translation>Лохмотья</translation>
    </message>
    <message>
        <source>Rust</source>
        <translation>Ржавчина</translation>
    </message>
    <message>
        <source>Shimmer</source>
        <translation>Мерцание</translation>
    </message>
    <message>
        <source>Snow Powder</source>
        <translation>Снежная пудра</translation>
    </message>
    <message>
        <source>White Rags</source>
        <translation>Белые лохмотья</translation>
    </message>
    <message>
        <source>Black Water</source>
        <translation>Чёрная вода</translation>
    </message>
    <message>
        <source>Deep Blue</source>
        <translation>Глубокий синий</translation>
    </message>
    <message>
        <source>Licorice</source>
        <translation>Лакрица</translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation>Минимализм</translation>
    </message>
    <message>
        <source>Paint Strokes</source>
        <translation>Мазки краски</translation>
    </message>
    <message>
        <source>Royal Purple</source>
        <translation>Королевский пурпур</translation>
    </message>
    <message>
        <source>Sienna</source>
        <translation>Сиена</translation>
    </message>
    <message>
        <source>Squared</source>
        <translation>В клетку</translation>
    </message>
    <message>
        <source>Straw</source>
        <translation>Солома</translation>
    </message>
    <message>
        <source>Thin Lines</source>
        <translation>Тонкие линии</translation>
    </message>
    <message>
        <source>Wicker</source>
        <translation>Плетёнка</translation>
    </message>
    <message>
        <source>Bubble Gum</source>
        <translation>Жвачка</translation>
    </message>
    <message>
        <source>Crystal</source>
        <translation>Кристалл</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Бриллиант</translation>
    </message>
    <message>
        <source>Dusty Rose</source>
        <translation>Пыльная роза</translation>
    </message>
    <message>
        <source>Gold Leaf</source>
        <translation>Сусальное золото</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Космос</translation>
    </message>
    <message>
        <source>Sparkles</source>
        <translation>Искры</translation>
    </message>
    <message>
        <source>Colorful</source>
        <translation>Разноцветный</translation>
    </message>
    <message>
        <source>Disco Ball</source>
        <translation>Диско-шар</translation>
    </message>
    <message>
        <source>Fancywork</source>
        <translation>Рукоделие</translation>
    </message>
    <message>
        <source>Flamingo</source>
        <translation>Фламинго</translation>
    </message>
    <message>
        <source>Gold Dust</source>
        <translation>Золотая пыль</translation>
    </message>
    <message>
        <source>Lump Sugar</source>
        <translation>Рафинад</translation>
    </message>
    <message>
        <source>Marshmallow</source>
        <translation>Зефир</translation>
    </message>
    <message>
        <source>Moroccan</source>
        <translation>Марокканский</translation>
    </message>
    <message>
        <source>Orchid</source>
        <translation>Орхидея</translation>
    </message>
    <message>
        <source>Pixelation</source>
        <translation>Пикселизация</translation>
    </message>
    <message>
        <source>Plasma TV</source>
        <translation>Плазменный телевизор</translation>
    </message>
    <message>
        <source>Stardust</source>
        <translation>Звёздная пыль</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>Плитка</translation>
    </message>
    <message>
        <source>Modern</source>
        <translation>Модерн</translation>
    </message>
    <message>
        <source>Desert Night</source>
        <translation>Ночь в пустыне</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Фуксия</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Небесно-голубой</translation>
    </message>
    <message>
        <source>Emerald</source>
        <translation>Изумруд</translation>
    </message>
    <message>
        <source>Blond</source>
        <translation>Блонд</translation>
    </message>
    <message>
        <source>Cashmere</source>
        <translation>Кашемир</translation>
    </message>
    <message>
        <source>Honey</source>
        <translation>Мёд</translation>
    </message>
    <message>
        <source>Ocean Waves</source>
        <translation>Океанские волны</translation>
    </message>
    <message>
        <source>Accent</source>
        <translation>Акцент</translation>
    </message>
    <message>
        <source>Twilight Lavender</source>
        <translation>Сумеречная лаванда</translation>
    </message>
    <message>
        <source>Ultra Pink</source>
        <translation>Ультрарозовый</translation>
    </message>
    <message>
        <source>Vivid</source>
        <translation>Яркий</translation>
    </message>
    <message>
        <source>Tea Rose</source>
        <translation>Чайная роза</translation>
    </message>
    <message>
        <source>Fusion</source>
        <translation>Фьюжн</translation>
    </message>
    <message>
        <source>Neon Light</source>
        <translation>Неоновый свет</translation>
    </message>
    <message>
        <source>Incognito</source>
        <translation>Инкогнито</translation>
    </message>
    <message>
        <source>Cornflower</source>
        <translation>Василёк</translation>
    </message>
    <message>
        <source>Radiant</source>
        <translation>Сияние</translation>
    </message>
    <message>
        <source>Desaturation</source>
        <translation>Обесцвечивание</translation>
    </message>
    <message>
        <source>Coral</source>
        <translation>Коралл</translation>
    </message>
    <message>
        <source>Forest Mint</source>
        <translation>Лесная мята</translation>
    </message>
    <message>
        <source>Rhythm</source>
        <translation>Ритм</translation>
    </message>
    <message>
        <source>Storm</source>
        <translation>Шторм</translation>
    </message>
    <message>
        <source>Dust</source>
        <translation>Пыль</translation>
    </message>
    <message>
        <source>Haze</source>
        <translation>Дымка</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>Чернила</translation>
    </message>
    <message>
        <source>Nude Stripes</source>
        <translation>Телесные полосы</translation>
    </message>
    <message>
        <source>Onyx</source>
        <translation>Оникс</translation>
    </message>
    <message>
        <source>Silk</source>
        <translation>Шёлк</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>Снег</translation>
    </message>
    <message>
        <source>Soft Strokes</source>
        <translation>Мягкие штрихи</translation>
    </message>
    <message>
        <source>Strings</source>
        <translation>Струны</translation>
    </message>
    <message>
        <source>Wine Red</source>
        <translation>Винно-красный</translation>
    </message>
    <message>
        <source>Cold</source>
        <translation>Холодный</translation>
    </message>
    <message>
        <source>Darkening</source>
        <translation>Затемнение</translation>
    </message>
    <message>
        <source>Lightening</source>
        <translation>Осветление</translation>
    </message>
    <message>
        <source>Baby Blue</source>
        <translation>Нежно-голубой</translation>
    </message>
    <message>
        <source>Cyclamen</source>
        <translation>Цикламен</translation>
    </message>
    <message>
        <source>Delicate</source>
        <translation>Нежный</translation>
    </message>
    <message>
        <source>Eclipse</source>
        <translation>Затмение</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Выцветание</translation>
    </message>
    <message>
        <source>Flair</source>
        <translation>Шарм</translation>
    </message>
    <message>
        <source>Flax</source>
        <translation>Лён</translation>
    </message>
    <message>
        <source>Gray Vignette</source>
        <translation>Серая виньетка</translation>
    </message>
    <message>
        <source>Intense Shading</source>
        <translation>Сильное затенение</translation>
    </message>
    <message>
        <source>Joyful Orange</source>
        <translation>Весёлый оранжевый</translation>
    </message>
    <message>
        <source>Light Shading</source>
        <translation>Лёгкое затенение</translation>
    </message>
    <message>
        <source>Medium Shading</source>
        <translation>Среднее затенение</translation>
    </message>
    <message>
        <source>Retro Movie</source>
        <translation>Ретрокино</translation>
    </message>
    <message>
        <source>Rounded Corners</source>
        <translation>Скруглённые углы</translation>
    </message>
    <message>
        <source>Soft Focus</source>
        <translation>Мягкий фокус</translation>
    </message>
    <message>
        <source>Transparent Oval</source>
        <translation>Прозрачный овал</translation>
    </message>
    <message>
        <source>White Cloud</source>
        <translation>Белое облако</translation>
    </message>
    <message>
        <source>Alter Ego</source>
        <translation>Альтер эго</translation>
    </message>
    <message>
        <source>Blotches</source>
        <translation>Кляксы</translation>
    </message>
    <message>
        <source>Blue Lemon</source>
        <translation>Синий лимон</translation>
    </message>
    <message>
        <source>Hide and Seek</source>
        <translation>Прятки</translation>
    </message>
    <message>
        <source>Jalousie</source>
        <translation>Жалюзи</translation>
    </message>
    <message>
        <source>Kandinsky</source>
        <translation>Кандинский</translation>
    </message>
    <message>
        <source>Mirage</source>
        <translation>Мираж</translation>
    </message>
    <message>
        <source>Passion Rouge</source>
        <translation>Страстный красный</translation>
    </message>
    <message>
        <source>Retro Gleam</source>
        <translation>Ретро-блеск</translation>
    </message>
    <message>
        <source>Super Shift Green Violet</source>
        <translation>Суперсдвиг зелёный-фиолетовый</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Вертикаль</translation>
    </message>
</context>
<context>
    <name>Modules</name>
    <message>
        <source>Classic</source>
        <translation>Классика</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Узор</translation>
    </message>
    <message>
        <source>Strokes</source>
        <translation>Штрихи</translation>
    </message>
    <message>
        <source>Scratches</source>
        <translation>Царапины</translation>
    </message>
    <message>
        <source>Page Curl</source>
        <translation>Загнутая страница</translation>
    </message>
    <message>
        <source>Squares</source>
        <translation>Квадраты</translation>
    </message>
    <message>
        <source>Ragged</source>
        <translation>Рваный край</translation>
    </message>
    <message>
        <source>Spray</source>
        <translation>Спрей</translation>
    </message>
    <message>
        <source>Artistic</source>
        <translation>Художественная</translation>
    </message>
    <message>
        <source>Frost</source>
        <translation>Иней</translation>
    </message>
    <message>
        <source>Artistic Crop</source>
        <translation>Худож. обрезка</translation>
    </message>
    <message>
        <source>Partout</source>
        <translation>Паспарту</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Винтаж</translation>
    </message>
    <message>
        <source>Black and White</source>
        <translation>Чёрно-белое</translation>
    </message>
    <message>
        <source>Shift Colors</source>
        <translation>Сдвиг цветов</translation>
    </message>
    <message>
        <source>Channel Mixer</source>
        <translation>Микс каналов</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Текстура</translation>
    </message>
    <message>
        <source>Glamour</source>
        <translation>Гламур</translation>
    </message>
    <message>
        <source>Two Keys</source>
        <translation>Две точки</translation>
    </message>
    <message>
        <source>Halftone</source>
        <translation>Растр</translation>
    </message>
    <message>
        <source>Stripes</source>
        <translation>Полосы</translation>
    </message>
    <message>
        <source>Glitch</source>
        <translation>Глитч</translation>
    </message>
    <message>
        <source>Vova Dodivud Udazez</source>
        <translation>Vova Dodivud Udazez</translation>
    </message>
    <message>
        <source>HINT Classic</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Классика&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Рамка из одной или нескольких цветных каёмок вокруг изображения.</translation>
    </message>
    <message>
        <source>HINT Pattern</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Узор&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Рамка, заполненная узором.</translation>
    </message>
    <message>
        <source>HINT Strokes</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Штрихи&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Рамка из мазков кисти по краям.</translation>
    </message>
    <message>
        <source>HINT Scratches</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Царапины&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Царапины и зерно поверх изображения, как на старой плёнке.</translation>
    </message>
    <message>
        <source>HINT Page Curl</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Загнутая страница&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Загибает угол изображения, как страницу.</translation>
    </message>
    <message>
        <source>HINT Squares</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Квадраты&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Рамка из квадратов, разбивающих края.</translation>
    </message>
    <message>
        <source>HINT Ragged</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Рваный край&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Неровные, рваные края.</translation>
    </message>
    <message>
        <source>HINT Spray</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Спрей&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Края, растворённые словно аэрографом.</translation>
    </message>
    <message>
        <source>HINT Artistic</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Художественная&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Художественные края по маске.</translation>
    </message>
    <message>
        <source>HINT Frost</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Иней&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Заиндевевшие края, как на холодном окне.</translation>
    </message>
    <message>
        <source>HINT Artistic Crop</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Художественная обрезка&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Обрезает изображение по художественной форме.</translation>
    </message>
    <message>
        <source>HINT Partout</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Паспарту&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Паспарту вокруг изображения, как в багетной рамке.</translation>
    </message>
    <message>
        <source>HINT Vintage</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Винтаж&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Тона, виньетка и потёртости старой фотографии.</translation>
    </message>
    <message>
        <source>HINT Vova Dodivud Udazez</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Vova Dodivud Udazez&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Рамки из наборов рамок с местами для ваших фотографий.</translation>
    </message>
    <message>
        <source>HINT Black and White</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Чёрно-белое&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Делает изображение чёрно-белым, смешивая каналы.</translation>
    </message>
    <message>
        <source>HINT Shift Colors</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Сдвиг цветов&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Сдвигает цвета изображения.</translation>
    </message>
    <message>
        <source>HINT Channel Mixer</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Микшер каналов&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Смешивает цветовые каналы в новые.</translation>
    </message>
    <message>
        <source>HINT Texture</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Текстура&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Накладывает текстуру на изображение.</translation>
    </message>
    <message>
        <source>HINT Glamour</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Гламур&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Мягкое сияние, которое сглаживает кожу и высветляет изображение.</translation>
    </message>
    <message>
        <source>HINT Two Keys</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Две точки&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Превращает тёмные и светлые тона в два цвета.</translation>
    </message>
    <message>
        <source>HINT Halftone</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Растр&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Печатает изображение точками, как в газете.</translation>
    </message>
    <message>
        <source>HINT Stripes</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Полосы&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Полосы поверх изображения.</translation>
    </message>
    <message>
        <source>HINT Glitch</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Глитч&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Цифровые сбои: сдвинутые строки, цветовые каналы и шум.</translation>
    </message>
</context>
<context>
    <name>ComboBoxes</name>
    <message>
        <source>Center</source>
        <translation>Центр</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Круг</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Прямоугольная</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Горизонтально</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Слева</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Линия</translation>
    </message>
    <message>
        <source>Rhomb</source>
        <translation>Ромб</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Справа</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Квадрат</translation>
    </message>
    <message>
        <source>Triangular</source>
        <translation>Треугольная</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Вертикально</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Гладкий</translation>
    </message>
    <message>
        <source>Grain</source>
        <translation>Зерно</translation>
    </message>
    <message>
        <source>Spot</source>
        <translation>Пятно</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Перекрытие</translation>
    </message>
    <message>
        <source>Softlight</source>
        <translation>Мягкий свет</translation>
    </message>
</context>
<context>
    <name>Navigator</name>
    <message>
        <source>Navigator</source>
        <translation>Навигатор</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Reduce Scale</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Fit image</source>
        <translation>Вписать изображение</translation>
    </message>
</context>
<context>
    <name>Zorpa::DataView::Navigator</name>
    <message>
        <source>Navigator</source>
        <translation>Навигатор</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Reduce Scale</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Fit image</source>
        <translation>Вписать изображение</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Навигатор&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Показывает всё изображение; рамка отмечает часть, видимую в окне. Перетащите рамку, чтобы сдвинуть вид; масштаб меняется полем, ползунком или кнопками.</translation>
    </message>
</context>
<context>
    <name>PackListUpdate</name>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>New frame pack is available! Update the list of the packs?</source>
        <translation>Доступен новый набор рамок! Обновить список наборов?</translation>
    </message>
</context>
<context>
    <name>PackManager</name>
    <message>
        <source>Put to favorites</source>
        <translation>Добавить в избранное</translation>
    </message>
    <message>
        <source>Select a pack of the list to download it.</source>
        <translation>Выберите набор в списке, чтобы загрузить его.</translation>
    </message>
    <message>
        <source>Select a pack in the pack folder to delete it.</source>
        <translation>Выберите набор в папке наборов, чтобы удалить его.</translation>
    </message>
    <message>
        <source>This pack is in the pack folder already.</source>
        <translation>Этот набор уже есть в папке наборов.</translation>
    </message>
    <message>
        <source>The pack list gives no download for this pack (its size and checksum).</source>
        <translation>В списке наборов нет загрузки для этого набора (его размера и контрольной суммы).</translation>
    </message>
    <message>
        <source>Download the selected pack into the pack folder.</source>
        <translation>Загрузить выбранный набор в папку наборов.</translation>
    </message>
    <message>
        <source>Delete the selected pack from the pack folder.</source>
        <translation>Удалить выбранный набор из папки наборов.</translation>
    </message>
    <message>
        <source>This pack is not in the pack folder: there is nothing to delete.</source>
        <translation>Этого набора нет в папке наборов: удалять нечего.</translation>
    </message>
    <message>
        <source>Select one pack at a time to download it.</source>
        <translation>Для загрузки выбирайте по одному набору.</translation>
    </message>
    <message>
        <source>Delete the selected packs from the pack folder.</source>
        <translation>Удалить выбранные наборы из папки наборов.</translation>
    </message>
    <message>
        <source>Some of the selected packs are not in the pack folder: select only packs that are there to delete them.</source>
        <translation>Некоторых выбранных наборов нет в папке наборов: для удаления выберите только те наборы, что в ней есть.</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>Ошибка загрузки: %1.</translation>
    </message>
    <message>
        <source>the pack list gives no size and checksum</source>
        <translation>в списке наборов нет размера и контрольной суммы</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Загрузка...</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ОШИБКА</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Свои</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Загруженные</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Using only</source>
        <translation>Только используемые</translation>
    </message>
    <message>
        <source>Liked only</source>
        <translation>Только избранные</translation>
    </message>
    <message>
        <source>Not loaded</source>
        <translation>Не загруженные</translation>
    </message>
    <message>
        <source>Available Frame Packs</source>
        <translation>Доступные наборы рамок</translation>
    </message>
    <message>
        <source>Reload List</source>
        <translation>Обновить список</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Показать</translation>
    </message>
    <message>
        <source>Stroke list mode</source>
        <translation>Список</translation>
    </message>
    <message>
        <source>Icon grid mode</source>
        <translation>Значки</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>no download server is set</source>
        <translation>сервер загрузки не задан</translation>
    </message>
    <message>
        <source>Pack: %1
It will be removed, are you sure ?</source>
        <translation>Набор: %1
Он будет удалён. Продолжить?</translation>
    </message>
    <message>
        <source>Specified packs will be removed, are you sure ?</source>
        <translation>Выбранные наборы будут удалены. Продолжить?</translation>
    </message>
    <message>
        <source>File: %1
Can't delete the file.
Perhaps it is open in the Frame or some program.</source>
        <translation>Файл: %1
Не удаётся удалить файл.
Возможно, он открыт в рамке или в другой программе.</translation>
    </message>
    <message>
        <source>Updating Information... </source>
        <translation>Обновление сведений... </translation>
    </message>
    <message>
        <source>The pack cannot be downloaded: no download server is set.</source>
        <translation>Пакет нельзя загрузить: сервер загрузки не задан.</translation>
    </message>
    <message>
        <source>The list of packs cannot be reloaded: no download server is set.</source>
        <translation>Список пакетов нельзя обновить: сервер загрузки не задан.</translation>
    </message>
</context>
<context>
    <name>OptionsUIClass</name>
    <message>
        <source>Under Settings Panel</source>
        <translation>Под панелью настроек</translation>
    </message>
    <message>
        <source>Under Image Window</source>
        <translation>Под окном изображения</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Скрыть</translation>
    </message>
    <message>
        <source>Select Pack Folder</source>
        <translation>Выбрать папку наборов</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Interface Scale</source>
        <translation>Масштаб интерфейса</translation>
    </message>
    <message>
        <source>Interface Theme</source>
        <translation>Тема интерфейса</translation>
    </message>
    <message>
        <source>Autorun after each changing</source>
        <translation>Автозапуск после каждого изменения</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Недавние файлы</translation>
    </message>
    <message>
        <source>Lock the Control Panel</source>
        <translation>Закрепить панель управления</translation>
    </message>
    <message>
        <source>Zoom fit after frame select</source>
        <translation>Вписать после выбора рамки</translation>
    </message>
    <message>
        <source>Set Frame Packs Folder</source>
        <translation>Папка наборов рамок</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Обзор...</translation>
    </message>
    <message>
        <source>Hints</source>
        <translation>Подсказки</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>Categories</name>
    <message>
        <source>Frames</source>
        <translation>Рамки</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Эффекты</translation>
    </message>
    <message>
        <source>HINT Frames</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Рамки&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Эффекты, которые добавляют рамку или края вокруг изображения.</translation>
    </message>
    <message>
        <source>HINT Effects</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Эффекты&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Эффекты, которые меняют тона, цвета или фактуру изображения.</translation>
    </message>
</context>
<context>
    <name>BatchProgressUIClass</name>
    <message>
        <source>Batch processing</source>
        <translation>Пакетная обработка</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Подготовка...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Process will be canceled, you are assured ?</source>
        <translation>Обработка будет прервана. Продолжить?</translation>
    </message>
    <message>
        <source>Process is canceled, wait for end...</source>
        <translation>Обработка прерывается, дождитесь окончания...</translation>
    </message>
</context>
<context>
    <name>PresetsUIClass</name>
    <message>
        <source>User presets</source>
        <translation>Пользовательские наборы</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Стиль:</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Выбрать все</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Удалить все перед импортом</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>Если имя уже занято:</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>Переименовать и добавить</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
</context>
<context>
    <name>CommonText</name>
    <message>
        <source>Load image from file</source>
        <translation>Загрузить изображение из файла</translation>
    </message>
    <message>
        <source>Save result image into file</source>
        <translation>Сохранить результат в файл</translation>
    </message>
    <message>
        <source>Print result image on printer</source>
        <translation>Напечатать результат</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>About the program</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Apply the result to the image</source>
        <translation>Применить результат к изображению</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Выполнить</translation>
    </message>
    <message>
        <source>Cancel the result</source>
        <translation>Отменить результат</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Пакетная обработка</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Поделиться</translation>
    </message>
    <message>
        <source>LoadImage_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Открыть&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Открывает изображение из файла.</translation>
    </message>
    <message>
        <source>SaveImage_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Сохранить&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Сохраняет результат в файл.</translation>
    </message>
    <message>
        <source>Print_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Печать&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Печатает результат или, если принтера нет, записывает его в PDF.</translation>
    </message>
    <message>
        <source>Help_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Справка&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Открывает страницы справки.</translation>
    </message>
    <message>
        <source>Info_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;О программе&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Показывает версию программы и сведения о разработчике.</translation>
    </message>
    <message>
        <source>Apply_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Применить&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Делает результат новым исходным изображением.</translation>
    </message>
    <message>
        <source>BTN_OPTION_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Настройки&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Открывает настройки: язык, стиль, папки и другое.</translation>
    </message>
    <message>
        <source>Run_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Выполнить&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Применяет эффект с текущими параметрами.</translation>
    </message>
    <message>
        <source>Cancel_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Отмена&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Отбрасывает результат и снова показывает исходное изображение.</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Отменить&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Отменяет последний штрих пера маски эффекта «Глитч».</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Повторить&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Снова рисует последний отменённый штрих пера маски эффекта «Глитч».</translation>
    </message>
    <message>
        <source>BTN_BATCH_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Пакетная обработка&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Применяет пресет ко всем изображениям папки.</translation>
    </message>
    <message>
        <source>BTN_SHARE_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Поделиться&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Позволяет поделиться результатом.</translation>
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
        <translation>принимаются только адреса https</translation>
    </message>
    <message>
        <source>redirection to a non-https address</source>
        <translation>перенаправление на адрес без https</translation>
    </message>
    <message>
        <source>invalid Content-Length</source>
        <translation>неверный Content-Length</translation>
    </message>
    <message>
        <source>unexpected size %1</source>
        <translation>неожиданный размер %1</translation>
    </message>
    <message>
        <source>more data than expected</source>
        <translation>данных больше, чем ожидалось</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>не удаётся записать %1</translation>
    </message>
    <message>
        <source>no data from the server</source>
        <translation>сервер не прислал данных</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>отменено</translation>
    </message>
    <message>
        <source>redirection not followed</source>
        <translation>перенаправление не выполнено</translation>
    </message>
    <message>
        <source>no temporary file</source>
        <translation>нет временного файла</translation>
    </message>
    <message>
        <source>size %1 instead of %2</source>
        <translation>размер %1 вместо %2</translation>
    </message>
    <message>
        <source>checksum mismatch</source>
        <translation>контрольная сумма не совпадает</translation>
    </message>
    <message>
        <source>the temporary file %1 was replaced</source>
        <translation>временный файл %1 был подменён</translation>
    </message>
    <message>
        <source>cannot rename into %1</source>
        <translation>не удаётся переименовать в %1</translation>
    </message>
    <message>
        <source>the transfer took longer than %1 s</source>
        <translation>передача заняла больше %1 с</translation>
    </message>
    <message>
        <source>the server sends too slowly (%1 bytes in %2 s, at least %3 needed)</source>
        <translation>сервер передаёт данные слишком медленно (%1 байт за %2 с, нужно не менее %3)</translation>
    </message>
</context>
<context>
    <name>CreatePack</name>
    <message>
        <source>Create New Pack</source>
        <translation>Создать набор</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>Description of New Pack</source>
        <translation>Описание нового набора</translation>
    </message>
    <message>
        <source>Filename of New Pack</source>
        <translation>Имя файла нового набора</translation>
    </message>
    <message>
        <source>Folder with .png images</source>
        <translation>Папка с изображениями .png</translation>
    </message>
    <message>
        <source>Select directory with .png images</source>
        <translation>Выберите папку с изображениями .png</translation>
    </message>
    <message>
        <source>This file name is busy (reserved or exists)</source>
        <translation>Это имя файла занято (зарезервировано или существует)</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>No *.png files found at </source>
        <translation>Не найдено файлов *.png в </translation>
    </message>
    <message>
        <source>Processing *.png files ...</source>
        <translation>Обработка файлов *.png ...</translation>
    </message>
</context>
<context>
    <name>PresetsViewUI</name>
    <message>
        <source>Remove from Favorites</source>
        <translation>Убрать из избранного</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Добавить в избранное</translation>
    </message>
</context>
<context>
    <name>f26_LikedTab</name>
    <message>
        <source>Apply current frame</source>
        <translation>Применить текущую рамку</translation>
    </message>
</context>
<context>
    <name>FileFormat</name>
    <message>
        <source>%1 (folder %2, where %3 is saved through a new file)</source>
        <translation>%1 (папка %2, где %3 сохраняется через новый файл)</translation>
    </message>
    <message>
        <source>Write error!</source>
        <translation>Ошибка записи!</translation>
    </message>
    <message>
        <source>Read error!</source>
        <translation>Ошибка чтения!</translation>
    </message>
    <message>
        <source>Bad File Format</source>
        <translation>Неверный формат файла</translation>
    </message>
    <message>
        <source>Can not open file</source>
        <translation>Не удаётся открыть файл</translation>
    </message>
    <message>
        <source>File is sequential!</source>
        <translation>Файл только последовательного доступа!</translation>
    </message>
    <message>
        <source>Canceled by user</source>
        <translation>Отменено пользователем</translation>
    </message>
    <message>
        <source>Unknown exception</source>
        <translation>Неизвестное исключение</translation>
    </message>
    <message>
        <source>Not enough memory!</source>
        <translation>Недостаточно памяти!</translation>
    </message>
    <message>
        <source>The image's colours can not be converted for this format</source>
        <translation>Цвета изображения нельзя преобразовать для этого формата</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Seek error!</source>
        <translation>Ошибка позиционирования!</translation>
    </message>
    <message>
        <source>Bad TIFF tag!</source>
        <translation>Неверный тег TIFF!</translation>
    </message>
    <message>
        <source>The metadata value %1 holds more than 65535 values</source>
        <translation>Значение метаданных %1 содержит более 65535 значений</translation>
    </message>
    <message>
        <source>Damaged file: the document names no readable picture</source>
        <translation>Файл повреждён: документ не указывает читаемого изображения</translation>
    </message>
    <message>
        <source>Damaged file: the picture &quot;%1&quot; can not be read</source>
        <translation>Файл повреждён: не удаётся прочитать изображение «%1»</translation>
    </message>
    <message>
        <source>Damaged file: the picture can not be read</source>
        <translation>Файл повреждён: не удаётся прочитать изображение</translation>
    </message>
    <message>
        <source>[PDF] documents are written here, not read</source>
        <translation>[PDF] документы здесь записываются, но не читаются</translation>
    </message>
    <message>
        <source>image too large: %1 x %2</source>
        <translation>изображение слишком велико: %1 x %2</translation>
    </message>
    <message>
        <source>Image data ends early!</source>
        <translation>Данные изображения обрываются!</translation>
    </message>
    <message>
        <source>Damaged file!</source>
        <translation>Файл повреждён!</translation>
    </message>
    <message>
        <source>Unsupported color space!</source>
        <translation>Цветовое пространство не поддерживается!</translation>
    </message>
    <message>
        <source>Unsupported bit depth!</source>
        <translation>Разрядность не поддерживается!</translation>
    </message>
    <message>
        <source>Can not create PsdFileStruct!</source>
        <translation>Не удаётся создать PsdFileStruct!</translation>
    </message>
    <message>
        <source>invalid size %1 x %2</source>
        <translation>неверный размер %1 x %2</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a Bayer pattern</source>
        <translation>[RAW демозаика] цветной фильтр не является шаблоном Байера</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a diagonal lattice</source>
        <translation>[RAW демозаика] цветной фильтр не является диагональной решёткой</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter is not a green, cyan, magenta and yellow cell</source>
        <translation>[RAW демозаика] цветной фильтр не является ячейкой из зелёного, голубого, пурпурного и жёлтого</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter pattern is incomplete</source>
        <translation>[RAW демозаика] шаблон цветного фильтра неполон</translation>
    </message>
    <message>
        <source>[RAW demosaic] the colour filter holds an unknown colour</source>
        <translation>[RAW демозаика] цветной фильтр содержит неизвестный цвет</translation>
    </message>
    <message>
        <source>a picture of %1 x %2 pixels needs %3 MiB of memory, more than the limit of %4 MiB</source>
        <translation>изображению %1 x %2 пикселей нужно %3 МиБ памяти, больше предела в %4 МиБ</translation>
    </message>
    <message>
        <source>Layer 1</source>
        <translation>Слой 1</translation>
    </message>
    <message>
        <source>The element &quot;%1&quot; refers to itself</source>
        <translation>Элемент «%1» ссылается сам на себя</translation>
    </message>
    <message>
        <source>Unsupported encoding: %1</source>
        <translation>Кодировка не поддерживается: %1</translation>
    </message>
    <message>
        <source>Unsupported compression: %1</source>
        <translation>Сжатие не поддерживается: %1</translation>
    </message>
    <message>
        <source>Unsupported JPEG compression (only baseline and extended sequential Huffman coding is read)!</source>
        <translation>Сжатие JPEG не поддерживается (читается только базовое и расширенное последовательное кодирование Хаффмана)!</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Профиль</translation>
    </message>
    <message>
        <source>[IPTC] dataset %1 has an extended length field of %2 bytes</source>
        <translation>[IPTC] набор данных %1 имеет расширенное поле длины в %2 байт</translation>
    </message>
    <message>
        <source>[IPTC] dataset %1 is cut short inside its extended length field</source>
        <translation>[IPTC] набор данных %1 обрывается внутри поля расширенной длины</translation>
    </message>
    <message>
        <source>[IPTC] more than %1 datasets</source>
        <translation>[IPTC] более %1 наборов данных</translation>
    </message>
    <message>
        <source>[IPTC] version dataset %1 holds %2 bytes, two are needed</source>
        <translation>[IPTC] набор версии %1 содержит %2 байт, нужно два</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The data is empty, not a picture (%1)</source>
        <translation>Данные пусты, это не изображение (%1)</translation>
    </message>
    <message>
        <source>The data is not a picture of a type the program reads (%1)</source>
        <translation>Данные — не изображение того типа, который читает программа (%1)</translation>
    </message>
    <message>
        <source>%1 is an empty file, not a picture (%2)</source>
        <translation>%1 — пустой файл, а не изображение (%2)</translation>
    </message>
    <message>
        <source>%1 is not a picture of a type the program reads (%2)</source>
        <translation>%1 — не изображение того типа, который читает программа (%2)</translation>
    </message>
    <message>
        <source>%1 is not a picture: it is %2</source>
        <translation>%1 — не изображение: это %2</translation>
    </message>
    <message>
        <source>red</source>
        <translation>красного</translation>
    </message>
    <message>
        <source>green</source>
        <translation>зелёного</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>синего</translation>
    </message>
    <message>
        <source>exponent</source>
        <translation>экспоненты</translation>
    </message>
    <message>
        <source>Adjustment layers saved as empty layers, without their settings: %1</source>
        <translation>Корректирующие слои сохранены как пустые слои, без своих настроек: %1</translation>
    </message>
    <message>
        <source>Layers saved as pixels only: %1</source>
        <translation>Слои, сохранённые только как пиксели: %1</translation>
    </message>
    <message>
        <source>Layer effects the file holds once per layer, saved without the later ones of their kind: %1</source>
        <translation>Эффекты слоя, которые файл хранит по одному на слой, сохранены без последующих эффектов того же вида: %1</translation>
    </message>
    <message>
        <source> the ZIP data does not inflate (%1)</source>
        <translation> данные ZIP не распаковываются (%1)</translation>
    </message>
    <message>
        <source>the descriptors nest deeper than %1 levels</source>
        <translation>дескрипторы вложены глубже %1 уровней</translation>
    </message>
    <message>
        <source>the descriptor item '%1' has the unknown type '%2'</source>
        <translation>элемент дескриптора «%1» имеет неизвестный тип «%2»</translation>
    </message>
    <message>
        <source>the reference '%1' has the unknown form '%2'</source>
        <translation>ссылка «%1» имеет неизвестную форму «%2»</translation>
    </message>
    <message>
        <source>the file ends inside it</source>
        <translation>файл обрывается внутри</translation>
    </message>
    <message>
        <source>a block of %1 bytes</source>
        <translation>блок в %1 байт</translation>
    </message>
    <message>
        <source>%1 at offset %2 runs past the end of the file (%3 bytes)</source>
        <translation>%1 по смещению %2 выходит за конец файла (%3 байт)</translation>
    </message>
    <message>
        <source>its data runs %1 bytes past its length</source>
        <translation>данные выходят на %1 байт за свою длину</translation>
    </message>
    <message>
        <source>the colour mode data</source>
        <translation>данные цветового режима</translation>
    </message>
    <message>
        <source>the palette holds %1 of its 768 bytes</source>
        <translation>палитра содержит %1 из своих 768 байт</translation>
    </message>
    <message>
        <source>the composite of %1 x %2 pixels at offset %3 needs more bytes than the file holds after it (%4)</source>
        <translation>сведённому изображению %1 x %2 пикселей по смещению %3 нужно больше байт, чем есть в файле после него (%4)</translation>
    </message>
    <message>
        <source>the row length table</source>
        <translation>таблица длин строк</translation>
    </message>
    <message>
        <source>the file ends inside its name of %1 bytes</source>
        <translation>файл обрывается внутри имени длиной %1 байт</translation>
    </message>
    <message>
        <source>the image resources</source>
        <translation>ресурсы изображения</translation>
    </message>
    <message>
        <source>its length %1 runs %2 bytes past the image resources</source>
        <translation>длина %1 выходит на %2 байт за ресурсы изображения</translation>
    </message>
    <message>
        <source>it holds %1 of its %2 bytes</source>
        <translation>в нём %1 из %2 байт</translation>
    </message>
    <message>
        <source>the descriptor runs %1 bytes past the block</source>
        <translation>дескриптор выходит на %1 байт за блок</translation>
    </message>
    <message>
        <source>its channel count %1 runs past the layer info</source>
        <translation>число каналов %1 выходит за сведения о слоях</translation>
    </message>
    <message>
        <source>its layer mask data length %1 runs past its extra data</source>
        <translation>длина данных маски слоя %1 выходит за дополнительные данные</translation>
    </message>
    <message>
        <source>its blending ranges length %1 runs past its extra data</source>
        <translation>длина диапазонов наложения %1 выходит за дополнительные данные</translation>
    </message>
    <message>
        <source>its name of %1 bytes runs past its extra data</source>
        <translation>имя длиной %1 байт выходит за дополнительные данные</translation>
    </message>
    <message>
        <source>%1 layer records need at least %2 bytes, the layer info holds %3</source>
        <translation>%1 записей слоёв требуют не менее %2 байт, а сведения о слоях содержат %3</translation>
    </message>
    <message>
        <source>its extra data length %1 runs %2 bytes past the layer info</source>
        <translation>длина дополнительных данных %1 выходит на %2 байт за сведения о слоях</translation>
    </message>
    <message>
        <source>its data of %1 bytes at offset %2 runs %3 bytes past the layer info</source>
        <translation>данные в %1 байт по смещению %2 выходят на %3 байт за сведения о слоях</translation>
    </message>
    <message>
        <source>the layer and mask section</source>
        <translation>раздел слоёв и масок</translation>
    </message>
    <message>
        <source>the layer info length %1 runs %2 bytes past the section</source>
        <translation>длина сведений о слоях %1 выходит на %2 байт за раздел</translation>
    </message>
    <message>
        <source>the global layer mask length %1 runs past the section</source>
        <translation>длина глобальной маски слоя %1 выходит за раздел</translation>
    </message>
    <message>
        <source>its length %1 runs past the layer and mask section</source>
        <translation>длина %1 выходит за раздел слоёв и масок</translation>
    </message>
    <message>
        <source>the folder record %1 '%2' closes no group: no divider record opened one below it</source>
        <translation>запись папки %1 «%2» не закрывает группу: ниже неё ни одна запись-разделитель группу не открыла</translation>
    </message>
    <message>
        <source>the path records</source>
        <translation>записи контуров</translation>
    </message>
    <message>
        <source>the path records hold %1 of their %2 bytes</source>
        <translation>записи контуров содержат %1 из своих %2 байт</translation>
    </message>
    <message>
        <source>the file ends inside the path records</source>
        <translation>файл обрывается внутри записей контуров</translation>
    </message>
    <message>
        <source>Outer Glow</source>
        <translation>Внешнее свечение</translation>
    </message>
    <message>
        <source>Inner Glow</source>
        <translation>Внутреннее свечение</translation>
    </message>
    <message>
        <source>Satin</source>
        <translation>Глянец</translation>
    </message>
    <message>
        <source>Bevel</source>
        <translation>Фаска</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>Тиснение</translation>
    </message>
    <message>
        <source>Scarf</source>
        <translation>Скос</translation>
    </message>
    <message>
        <source>a frame of %1 x %2 pixels, a side longer than the limit of %3 pixels</source>
        <translation>кадр %1 x %2 пикселей, сторона длиннее предела в %3 пикселей</translation>
    </message>
    <message>
        <source>a frame of %1 x %2 pixels, more than the limit of %3 pixels</source>
        <translation>кадр %1 x %2 пикселей, больше предела в %3 пикселей</translation>
    </message>
    <message>
        <source>its data is damaged</source>
        <translation>данные повреждены</translation>
    </message>
    <message>
        <source>The image has no size: its width or height is 0</source>
        <translation>У изображения нет размера: его ширина или высота равна 0</translation>
    </message>
    <message>
        <source>the outermost element is not displayed</source>
        <translation>внешний элемент не отображается</translation>
    </message>
    <message>
        <source>its width, height and view box give the picture no scale</source>
        <translation>ширина, высота и область просмотра не задают масштаб изображения</translation>
    </message>
    <message>
        <source>the picture's address cannot be read</source>
        <translation>адрес изображения не читается</translation>
    </message>
    <message>
        <source>Elements are nested too deeply</source>
        <translation>Слишком глубокая вложенность элементов</translation>
    </message>
    <message>
        <source>The file makes too many elements</source>
        <translation>Файл создаёт слишком много элементов</translation>
    </message>
    <message>
        <source>The file makes too many layers</source>
        <translation>Файл создаёт слишком много слоёв</translation>
    </message>
    <message>
        <source>The file's elements need more memory than the limit of %1 MiB for a file of %2 KiB</source>
        <translation>Элементам файла нужно больше памяти, чем предел в %1 МиБ для файла в %2 КиБ</translation>
    </message>
    <message>
        <source>The file holds more elements than its size allows (%1 for a file of %2 KiB)</source>
        <translation>Файл содержит больше элементов, чем допускает его размер (%1 для файла в %2 КиБ)</translation>
    </message>
    <message>
        <source>[line %1]</source>
        <translation>[строка %1]</translation>
    </message>
    <message>
        <source>[line %1, &lt;%2&gt;]</source>
        <translation>[строка %1, &lt;%2&gt;]</translation>
    </message>
    <message>
        <source>The picture of %1 x %2 pixels needs more than the %3 MB of embedded data that SVG readers take; save the SVG as a file to write the picture beside it</source>
        <translation>Изображению %1 x %2 пикселей нужно больше %3 МБ встроенных данных, которые принимают программы чтения SVG; сохраните SVG в файл, чтобы изображение записалось рядом с ним</translation>
    </message>
    <message>
        <source>Cannot create the picture file %1: %2</source>
        <translation>Не удаётся создать файл изображения %1: %2</translation>
    </message>
    <message>
        <source>No free name for a picture file beside %1 in %2</source>
        <translation>Нет свободного имени для файла изображения рядом с %1 в %2</translation>
    </message>
    <message>
        <source>Not kept by the SVG file: %1</source>
        <translation>Не сохраняется в файле SVG: %1</translation>
    </message>
    <message>
        <source>Pictures too large to embed in the SVG file are written beside it as PNG files, which must stay in its folder: %1</source>
        <translation>Изображения, слишком большие для встраивания в файл SVG, записываются рядом с ним как файлы PNG, которые должны оставаться в его папке: %1</translation>
    </message>
    <message>
        <source>the path data does not start with a move</source>
        <translation>данные контура не начинаются с перемещения</translation>
    </message>
    <message>
        <source>The text has more than %1 characters</source>
        <translation>Текст длиннее %1 символов</translation>
    </message>
    <message>
        <source>the file ends inside %1</source>
        <translation>файл обрывается внутри: %1</translation>
    </message>
    <message>
        <source>a value is no text</source>
        <translation>значение не является текстом</translation>
    </message>
    <message>
        <source>a processing instruction</source>
        <translation>инструкция обработки</translation>
    </message>
    <message>
        <source>the XML declaration</source>
        <translation>объявление XML</translation>
    </message>
    <message>
        <source>a CDATA section</source>
        <translation>раздел CDATA</translation>
    </message>
    <message>
        <source>a comment</source>
        <translation>комментарий</translation>
    </message>
    <message>
        <source>the document type declaration</source>
        <translation>объявление типа документа</translation>
    </message>
    <message>
        <source>a start tag</source>
        <translation>открывающий тег</translation>
    </message>
    <message>
        <source>The gradient has more than %1 stops</source>
        <translation>У градиента больше %1 контрольных точек</translation>
    </message>
    <message>
        <source>the element, before its end tag</source>
        <translation>элемент до его закрывающего тега</translation>
    </message>
    <message>
        <source>a picture of %1 x %2 pixels is larger than %3 x %4 or %5 megapixels, the limit of a picture carried in other data</source>
        <translation>изображение %1 x %2 пикселей больше %3 x %4 или %5 мегапикселей — предела для изображения внутри других данных</translation>
    </message>
    <message>
        <source>[Pixel data] palette index %1 beyond the %2 palette entries</source>
        <translation>[Pixel data] индекс палитры %1 за пределами %2 записей палитры</translation>
    </message>
    <message>
        <source>the file ends inside its 14 bytes</source>
        <translation>файл обрывается внутри его 14 байт</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <source>the file ends inside the header size field</source>
        <translation>файл обрывается внутри поля размера заголовка</translation>
    </message>
    <message>
        <source>the file ends before it</source>
        <translation>файл заканчивается раньше</translation>
    </message>
    <message>
        <source>unsupported header size %1</source>
        <translation>неподдерживаемый размер заголовка %1</translation>
    </message>
    <message>
        <source>the file ends inside the header of %1 bytes</source>
        <translation>файл обрывается внутри заголовка в %1 байт</translation>
    </message>
    <message>
        <source>invalid width %1</source>
        <translation>недопустимая ширина %1</translation>
    </message>
    <message>
        <source>invalid height %1</source>
        <translation>недопустимая высота %1</translation>
    </message>
    <message>
        <source>image of %1 x %2 pixels is too large</source>
        <translation>изображение %1 x %2 пикселей слишком велико</translation>
    </message>
    <message>
        <source>the file ends inside the %1 masks</source>
        <translation>файл обрывается внутри %1 масок</translation>
    </message>
    <message>
        <source>the file ends before them</source>
        <translation>файл заканчивается раньше</translation>
    </message>
    <message>
        <source>%1 palette entries</source>
        <translation>%1 записей палитры</translation>
    </message>
    <message>
        <source>it would start at %1, past the end of the file</source>
        <translation>начало на %1, за концом файла</translation>
    </message>
    <message>
        <source>the file ends after %1 of its %2 entries</source>
        <translation>файл заканчивается после %1 из %2 записей</translation>
    </message>
    <message>
        <source>unsupported compression %1</source>
        <translation>неподдерживаемое сжатие %1</translation>
    </message>
    <message>
        <source>bit fields need 16 or 32 bits per pixel, not %1</source>
        <translation>битовым полям нужно 16 или 32 бита на пиксель, а не %1</translation>
    </message>
    <message>
        <source>RLE8 needs 8 bits per pixel, not %1</source>
        <translation>RLE8 требует 8 бит на пиксель, а не %1</translation>
    </message>
    <message>
        <source>RLE4 needs 4 bits per pixel, not %1</source>
        <translation>RLE4 требует 4 бита на пиксель, а не %1</translation>
    </message>
    <message>
        <source>a compressed bitmap cannot be stored top-down</source>
        <translation>сжатый битовый образ нельзя хранить сверху вниз</translation>
    </message>
    <message>
        <source>missing palette</source>
        <translation>нет палитры</translation>
    </message>
    <message>
        <source>rows of %1 pixels are too long</source>
        <translation>строки из %1 пикселей слишком длинные</translation>
    </message>
    <message>
        <source>pixel data offset %1 beyond the end of the file</source>
        <translation>смещение данных пикселей %1 за концом файла</translation>
    </message>
    <message>
        <source>the file ends inside stored row %1 of %2</source>
        <translation>файл обрывается внутри сохранённой строки %1 из %2</translation>
    </message>
    <message>
        <source>stored row %1 of %2 is cut short: %3 of its %4 bytes</source>
        <translation>сохранённая строка %1 из %2 обрезана: %3 из %4 байт</translation>
    </message>
    <message>
        <source>[HDR resolution] the resolution line is not recognised</source>
        <translation>[HDR resolution] строка разрешения не распознана</translation>
    </message>
    <message>
        <source>Unsupported image size!</source>
        <translation>Неподдерживаемый размер изображения!</translation>
    </message>
    <message>
        <source>scan line %1 of %2</source>
        <translation>строка развёртки %1 из %2</translation>
    </message>
    <message>
        <source>the file ends inside %1; the data is neither flat nor in the 2, 2 run-length layout</source>
        <translation>файл обрывается внутри: %1; данные не плоские и не в схеме сжатия серий 2, 2</translation>
    </message>
    <message>
        <source>FileFormat</source>
        <translation>FileFormat</translation>
    </message>
    <message>
        <source>%1: a packet of length 0 in the %2 component at pixel %3</source>
        <translation>%1: пакет длиной 0 в компоненте %2 у пикселя %3</translation>
    </message>
    <message>
        <source>%1: a run of %2 at pixel %3 of the %4 component passes the line's %5 pixels</source>
        <translation>%1: серия длиной %2 у пикселя %3 компонента %4 выходит за %5 пикселей строки</translation>
    </message>
    <message>
        <source>%1: %2 literal bytes at pixel %3 of the %4 component pass the line's %5 pixels</source>
        <translation>%1: %2 байт без сжатия у пикселя %3 компонента %4 выходят за %5 пикселей строки</translation>
    </message>
    <message>
        <source>the file ends inside %1 (%2 component)</source>
        <translation>файл обрывается внутри: %1 (компонент %2)</translation>
    </message>
    <message>
        <source>a header line is longer than %1 bytes</source>
        <translation>строка заголовка длиннее %1 байт</translation>
    </message>
    <message>
        <source>the header is longer than %1 bytes</source>
        <translation>заголовок длиннее %1 байт</translation>
    </message>
    <message>
        <source>the file ends inside the magic line</source>
        <translation>файл обрывается внутри строки сигнатуры</translation>
    </message>
    <message>
        <source>the file ends before the blank line that ends the header</source>
        <translation>файл заканчивается до пустой строки, завершающей заголовок</translation>
    </message>
    <message>
        <source>the file ends inside the resolution line</source>
        <translation>файл обрывается внутри строки разрешения</translation>
    </message>
    <message>
        <source>empty picture of %1 x %2 pixels</source>
        <translation>пустое изображение %1 x %2 пикселей</translation>
    </message>
    <message>
        <source>picture of %1 x %2 pixels is too large</source>
        <translation>изображение %1 x %2 пикселей слишком велико</translation>
    </message>
    <message>
        <source>the file holds %1 bytes of pixel data, %2 x %3 pixels need at least %4</source>
        <translation>файл содержит %1 байт данных пикселей, а для %2 x %3 пикселей нужно не менее %4</translation>
    </message>
    <message>
        <source>[Frame header] image of %1 x %2 pixels needs more memory than %3 bytes of data can describe</source>
        <translation>[Frame header] изображению %1 x %2 пикселей нужно больше памяти, чем могут описать %3 байт данных</translation>
    </message>
    <message>
        <source>Can not create JpegFileStruct!</source>
        <translation>Не удаётся создать JpegFileStruct!</translation>
    </message>
    <message>
        <source>Out of memory!</source>
        <translation>Недостаточно памяти!</translation>
    </message>
    <message>
        <source>[Frame header] image of %1 x %2 pixels exceeds the reader's limit</source>
        <translation>[Frame header] изображение %1 x %2 пикселей превышает предел модуля чтения</translation>
    </message>
    <message>
        <source>The colour profile is too large for a JPEG file!</source>
        <translation>Цветовой профиль слишком велик для файла JPEG!</translation>
    </message>
    <message>
        <source>the file holds no document block</source>
        <translation>в файле нет блока документа</translation>
    </message>
    <message>
        <source>The layer &quot;%1&quot; cannot be stored in this format yet.</source>
        <translation>Слой «%1» пока нельзя сохранить в этом формате.</translation>
    </message>
    <message>
        <source>the file holds no composite image</source>
        <translation>в файле нет сведённого изображения</translation>
    </message>
    <message>
        <source>Read beyond of file!</source>
        <translation>Чтение за концом файла!</translation>
    </message>
    <message>
        <source>Invalid block size!</source>
        <translation>Неверный размер блока!</translation>
    </message>
    <message>
        <source>CRC error!</source>
        <translation>Ошибка CRC!</translation>
    </message>
    <message>
        <source>The PDF file would be larger than 2 GiB</source>
        <translation>Файл PDF оказался бы больше 2 ГиБ</translation>
    </message>
    <message>
        <source>PDF dictionaries nested too deeply</source>
        <translation>Слишком глубокая вложенность словарей PDF</translation>
    </message>
    <message>
        <source>Chunk at %1</source>
        <translation>Блок по адресу %1</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Сигнатура</translation>
    </message>
    <message>
        <source>the file ends inside its 8 bytes</source>
        <translation>файл обрывается внутри его 8 байт</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's length and type</source>
        <translation>файл обрывается внутри длины и типа блока</translation>
    </message>
    <message>
        <source>the %1 chunk of %2 bytes runs past the end of the file before any IHDR chunk</source>
        <translation>блок %1 в %2 байт выходит за конец файла до какого-либо блока IHDR</translation>
    </message>
    <message>
        <source>the chunk at %1 lies past the end of the file</source>
        <translation>блок по адресу %1 лежит за концом файла</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's %1 bytes of data</source>
        <translation>файл обрывается внутри %1 байт данных блока</translation>
    </message>
    <message>
        <source>the file ends inside the chunk's CRC</source>
        <translation>файл обрывается внутри CRC блока</translation>
    </message>
    <message>
        <source>the file has no IHDR chunk</source>
        <translation>в файле нет блока IHDR</translation>
    </message>
    <message>
        <source>the chunk holds %1 bytes, not 13</source>
        <translation>блок содержит %1 байт, а не 13</translation>
    </message>
    <message>
        <source>the stored CRC does not match the chunk</source>
        <translation>сохранённый CRC не совпадает с блоком</translation>
    </message>
    <message>
        <source>the file ends inside the %1 palette entries</source>
        <translation>файл обрывается внутри %1 записей палитры</translation>
    </message>
    <message>
        <source>IDAT %1 of %2</source>
        <translation>IDAT %1 из %2</translation>
    </message>
    <message>
        <source>the profile name has no end or no compression method follows it</source>
        <translation>имя профиля не завершено или за ним нет метода сжатия</translation>
    </message>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>more than %1 directories</source>
        <translation>больше %1 каталогов</translation>
    </message>
    <message>
        <source>directories nested deeper than %1 levels</source>
        <translation>каталоги вложены глубже %1 уровней</translation>
    </message>
    <message>
        <source>the directory at %1 lies outside the file of %2 bytes</source>
        <translation>каталог по адресу %1 лежит вне файла размером %2 байт</translation>
    </message>
    <message>
        <source>the directory at %1 is reached twice</source>
        <translation>к каталогу по адресу %1 приходят дважды</translation>
    </message>
    <message>
        <source>%1 entries, more than %2</source>
        <translation>%1 записей, больше чем %2</translation>
    </message>
    <message>
        <source>%1 entries run past the end of the file</source>
        <translation>%1 записей выходят за конец файла</translation>
    </message>
    <message>
        <source>entry %1 (tag %2) holds %3 bytes at %4, past the end of the file</source>
        <translation>запись %1 (тег %2) содержит %3 байт по адресу %4, за концом файла</translation>
    </message>
    <message>
        <source>the colour filter repeat pattern is not two short values</source>
        <translation>шаблон повторения цветового фильтра — не два коротких значения</translation>
    </message>
    <message>
        <source>a colour filter pattern of %1 values without its repeat pattern</source>
        <translation>шаблон цветового фильтра из %1 значений без шаблона повторения</translation>
    </message>
    <message>
        <source>the colour filter pattern holds %1 values for a %2 x %3 repeat pattern</source>
        <translation>шаблон цветового фильтра содержит %1 значений для шаблона повторения %2 x %3</translation>
    </message>
    <message>
        <source>a %1 x %2 colour filter repeat pattern</source>
        <translation>шаблон повторения цветового фильтра %1 x %2</translation>
    </message>
    <message>
        <source>Missing 'svg' section!</source>
        <translation>Нет раздела «svg»!</translation>
    </message>
    <message>
        <source>an element</source>
        <translation>элемент</translation>
    </message>
    <message>
        <source>[Colour map] pixel value %1 outside the colour map (entries %2 to %3)</source>
        <translation>[Colour map] значение пикселя %1 вне таблицы цветов (записи с %2 по %3)</translation>
    </message>
    <message>
        <source>file shorter than a header</source>
        <translation>файл короче заголовка</translation>
    </message>
    <message>
        <source>colour-map type %1</source>
        <translation>тип таблицы цветов %1</translation>
    </message>
    <message>
        <source>image type %1</source>
        <translation>тип изображения %1</translation>
    </message>
    <message>
        <source>colour-map entries of %1 bits</source>
        <translation>записи таблицы цветов по %1 бит</translation>
    </message>
    <message>
        <source>colour-mapped image without a colour map</source>
        <translation>индексированное изображение без таблицы цветов</translation>
    </message>
    <message>
        <source>colour-map indices of %1 bits</source>
        <translation>индексы таблицы цветов по %1 бит</translation>
    </message>
    <message>
        <source>true-colour pixels of %1 bits</source>
        <translation>полноцветные пиксели по %1 бит</translation>
    </message>
    <message>
        <source>grey pixels of %1 bits</source>
        <translation>серые пиксели по %1 бит</translation>
    </message>
    <message>
        <source>empty image of %1 x %2 pixels</source>
        <translation>пустое изображение %1 x %2 пикселей</translation>
    </message>
    <message>
        <source>image ID and colour map reach past the end of the file</source>
        <translation>идентификатор изображения и таблица цветов выходят за конец файла</translation>
    </message>
    <message>
        <source>the file ends after %1 of its %2 bytes</source>
        <translation>файл заканчивается после %1 из %2 байт</translation>
    </message>
    <message>
        <source>the file ends inside the image ID of %1 bytes</source>
        <translation>файл обрывается внутри идентификатора изображения в %1 байт</translation>
    </message>
    <message>
        <source>the file ends inside the colour map of %1 bytes</source>
        <translation>файл обрывается внутри таблицы цветов в %1 байт</translation>
    </message>
    <message>
        <source>the file ends inside the run-length packets of stored row %1 of %2</source>
        <translation>файл обрывается внутри пакетов сжатия серий сохранённой строки %1 из %2</translation>
    </message>
    <message>
        <source>Can not create TiffFileStruct!</source>
        <translation>Не удаётся создать TiffFileStruct!</translation>
    </message>
    <message>
        <source>BigTIFF files are not supported!</source>
        <translation>Файлы BigTIFF не поддерживаются!</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Заголовок</translation>
    </message>
    <message>
        <source>the file ends inside the header</source>
        <translation>файл обрывается внутри заголовка</translation>
    </message>
    <message>
        <source>the first directory's offset %1 points into the header</source>
        <translation>смещение первого каталога %1 указывает внутрь заголовка</translation>
    </message>
    <message>
        <source>the first directory's offset %1 lies past the end of the file (%2 bytes)</source>
        <translation>смещение первого каталога %1 лежит за концом файла (%2 байт)</translation>
    </message>
    <message>
        <source>the directory at %1 has no entries</source>
        <translation>в каталоге по адресу %1 нет записей</translation>
    </message>
    <message>
        <source>the directory at %1 with %2 entries runs past the end of the file</source>
        <translation>каталог по адресу %1 с %2 записями выходит за конец файла</translation>
    </message>
    <message>
        <source>the directory at %1 cannot be read</source>
        <translation>каталог по адресу %1 не читается</translation>
    </message>
    <message>
        <source>the directory is empty</source>
        <translation>каталог пуст</translation>
    </message>
    <message>
        <source>Image width is zero!</source>
        <translation>Ширина изображения равна нулю!</translation>
    </message>
    <message>
        <source>Image height is zero!</source>
        <translation>Высота изображения равна нулю!</translation>
    </message>
    <message>
        <source>Invalid bit depth!</source>
        <translation>Неверная разрядность!</translation>
    </message>
    <message>
        <source>the directory has no StripOffsets or TileOffsets</source>
        <translation>в каталоге нет StripOffsets или TileOffsets</translation>
    </message>
    <message>
        <source>unusable YCbCrSubSampling</source>
        <translation>непригодный YCbCrSubSampling</translation>
    </message>
    <message>
        <source>YCbCr samples of %1 bits</source>
        <translation>Отсчёты YCbCr по %1 бит</translation>
    </message>
    <message>
        <source>unsupported PhotometricInterpretation %1</source>
        <translation>неподдерживаемый PhotometricInterpretation %1</translation>
    </message>
    <message>
        <source>2 samples a pixel and no PhotometricInterpretation or ExtraSamples</source>
        <translation>2 отсчёта на пиксель и нет PhotometricInterpretation или ExtraSamples</translation>
    </message>
    <message>
        <source>%1 samples a pixel and no PhotometricInterpretation</source>
        <translation>%1 отсчётов на пиксель и нет PhotometricInterpretation</translation>
    </message>
    <message>
        <source>tile %1</source>
        <translation>тайл %1</translation>
    </message>
    <message>
        <source>strip %1</source>
        <translation>полоса %1</translation>
    </message>
    <message>
        <source>%1: its compressed data does not decode</source>
        <translation>%1: его сжатые данные не декодируются</translation>
    </message>
    <message>
        <source>%1 ends inside its compressed data</source>
        <translation>%1 обрывается внутри своих сжатых данных</translation>
    </message>
    <message>
        <source>%1 starts past the file</source>
        <translation>%1 начинается за концом файла</translation>
    </message>
    <message>
        <source>%1 ends before its rows</source>
        <translation>%1 заканчивается раньше своих строк</translation>
    </message>
    <message>
        <source>image size %1 x %2 exceeds the reader limits</source>
        <translation>размер изображения %1 x %2 превышает пределы модуля чтения</translation>
    </message>
    <message>
        <source>palette images of %1-bit%2 samples are not supported</source>
        <translation>изображения с палитрой и %1-битными%2 отсчётами не поддерживаются</translation>
    </message>
    <message>
        <source> floating-point</source>
        <translation> с плавающей точкой</translation>
    </message>
    <message>
        <source>palette image without a colour map</source>
        <translation>изображение с палитрой без таблицы цветов</translation>
    </message>
    <message>
        <source>%1 colour map entries</source>
        <translation>%1 записей в таблице цветов</translation>
    </message>
    <message>
        <source>%1 samples per pixel are too few for the colour model</source>
        <translation>%1 отсчётов на пиксель слишком мало для цветовой модели</translation>
    </message>
    <message>
        <source>%1 samples per pixel</source>
        <translation>%1 отсчётов на пиксель</translation>
    </message>
    <message>
        <source>invalid tile size %1 x %2</source>
        <translation>недопустимый размер тайла %1 x %2</translation>
    </message>
    <message>
        <source>a stored row of %1 pixels is too long</source>
        <translation>сохранённая строка из %1 пикселей слишком длинная</translation>
    </message>
    <message>
        <source>tiles of %1 x %2 are too large</source>
        <translation>тайлы %1 x %2 слишком велики</translation>
    </message>
    <message>
        <source>%1 offsets for %2 %3</source>
        <translation>%1 смещений для %2 %3</translation>
    </message>
    <message>
        <source>tiles</source>
        <translation>тайлов</translation>
    </message>
    <message>
        <source>strips</source>
        <translation>полос</translation>
    </message>
    <message>
        <source>%1 runs past the file</source>
        <translation>%1 выходит за конец файла</translation>
    </message>
    <message>
        <source>the file would exceed 4 GiB, the largest size TIFF offsets can address</source>
        <translation>файл превысил бы 4 ГиБ — наибольший размер, который адресуют смещения TIFF</translation>
    </message>
    <message>
        <source>Image types</source>
        <translation>Типы изображений</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>Select file to open</source>
        <translation>Выберите файл для открытия</translation>
    </message>
    <message>
        <source>Select one or more files to open</source>
        <translation>Выберите один или несколько файлов для открытия</translation>
    </message>
    <message>
        <source>The layers of the source are kept; the result is added on top of them as a new layer.</source>
        <translation>Слои исходного файла сохраняются; результат добавляется поверх них новым слоем.</translation>
    </message>
    <message>
        <source>The layers of the source are merged: the result is saved as one flat picture.</source>
        <translation>Слои исходного файла объединяются: результат сохраняется как одно сведённое изображение.</translation>
    </message>
    <message>
        <source>Transparency</source>
        <comment>Attention</comment>
        <translation>Прозрачность</translation>
    </message>
    <message>
        <source>Profile</source>
        <comment>Attention</comment>
        <translation>Профиль</translation>
    </message>
    <message>
        <source>EXIF/IPTC</source>
        <comment>Attention</comment>
        <translation>EXIF/IPTC</translation>
    </message>
    <message>
        <source>Layers</source>
        <comment>Attention</comment>
        <translation>Слои</translation>
    </message>
    <message>
        <source>Not Raster Layers</source>
        <comment>Attention</comment>
        <translation>Нерастровые слои</translation>
    </message>
    <message>
        <source>Smart Objects</source>
        <comment>Attention</comment>
        <translation>Смарт-объекты</translation>
    </message>
    <message>
        <source>Paths</source>
        <comment>Attention</comment>
        <translation>Контуры</translation>
    </message>
    <message>
        <source>Selections</source>
        <comment>Attention</comment>
        <translation>Выделения</translation>
    </message>
    <message>
        <source>Color Space</source>
        <comment>Attention</comment>
        <translation>Цветовое пространство</translation>
    </message>
    <message>
        <source>Bit Depth</source>
        <comment>Attention</comment>
        <translation>Разрядность</translation>
    </message>
    <message>
        <source>Zorpa Info</source>
        <comment>Attention</comment>
        <translation>Сведения Zorpa</translation>
    </message>
    <message>
        <source>Writing to a file with the extension '%1' will lose the: %2,
Change the format to '%3'</source>
        <comment>Attention</comment>
        <translation>При записи в файл с расширением «%1» будут потеряны: %2.
Сменить формат на «%3»</translation>
    </message>
    <message>
        <source>Lost data</source>
        <comment>Attention</comment>
        <translation>Потеря данных</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>[RIFF] the chunks are damaged or cut short</source>
        <translation>[RIFF] блоки повреждены или обрезаны</translation>
    </message>
    <message>
        <source>[ANMF] the file holds no frame to show</source>
        <translation>[ANMF] в файле нет кадра для показа</translation>
    </message>
    <message>
        <source>[image data] the data ends inside the picture</source>
        <translation>[image data] данные обрываются внутри изображения</translation>
    </message>
    <message>
        <source>[image data] the bitstream does not decode</source>
        <translation>[image data] поток битов не декодируется</translation>
    </message>
    <message>
        <source>[image data] the bitstream uses a feature libwebp does not decode</source>
        <translation>[image data] поток битов использует возможность, которую libwebp не декодирует</translation>
    </message>
    <message>
        <source>[image data] the bitstream does not decode (status %1)</source>
        <translation>[image data] поток битов не декодируется (состояние %1)</translation>
    </message>
    <message>
        <source>[RIFF] the file cannot be read from its start</source>
        <translation>[RIFF] файл не читается с начала</translation>
    </message>
    <message>
        <source>[RIFF] %1 of the file's %2 bytes could be read</source>
        <translation>[RIFF] удалось прочитать %1 из %2 байт файла</translation>
    </message>
    <message>
        <source>[RIFF] the chunks or the header of the first frame do not read</source>
        <translation>[RIFF] не читаются блоки или заголовок первого кадра</translation>
    </message>
    <message>
        <source>The image cannot be converted to RGB.</source>
        <translation>Изображение нельзя преобразовать в RGB.</translation>
    </message>
    <message>
        <source>The image is too large for WebP (at most 16383 pixels a side).</source>
        <translation>Изображение слишком велико для WebP (не более 16383 пикселей по стороне).</translation>
    </message>
    <message>
        <source>WebP encoding failed (error %1).</source>
        <translation>Ошибка кодирования WebP (ошибка %1).</translation>
    </message>
    <message>
        <source>The text takes too many measurements to lay out</source>
        <translation>Для раскладки текста нужно слишком много измерений</translation>
    </message>
    <message>
        <source>the image data does not inflate (%1)</source>
        <translation>данные изображения не распаковываются (%1)</translation>
    </message>
    <message>
        <source>the directory at %1 lies past the end of the file (%2 bytes)</source>
        <translation>каталог по адресу %1 лежит за концом файла (%2 байт)</translation>
    </message>
    <message>
        <source>the directory at %1 with %2 entries runs past the end of the file (%3 bytes)</source>
        <translation>каталог по адресу %1 с %2 записями выходит за конец файла (%3 байт)</translation>
    </message>
    <message>
        <source>the %1 values of tag %2%3 at offset %4 run past the end of the file (%5 bytes)</source>
        <translation>%1 значений тега %2%3 по смещению %4 выходят за конец файла (%5 байт)</translation>
    </message>
    <message>
        <source>document path (not read back as a path)</source>
        <translation>контур документа (при чтении не восстанавливается как контур)</translation>
    </message>
    <message>
        <source>its Deflate data does not inflate (%1)</source>
        <translation>его данные Deflate не распаковываются (%1)</translation>
    </message>
    <message>
        <source>IDAT chunks are not consecutive!</source>
        <translation>Блоки IDAT идут не подряд!</translation>
    </message>
    <message>
        <source>Missing 'IDAT' chunk!</source>
        <translation>Нет блока «IDAT»!</translation>
    </message>
    <message>
        <source>Missing 'IEND' chunk!</source>
        <translation>Нет блока «IEND»!</translation>
    </message>
    <message>
        <source>Invalid color type!</source>
        <translation>Неверный тип цвета!</translation>
    </message>
    <message>
        <source>Unknown compression method!</source>
        <translation>Неизвестный метод сжатия!</translation>
    </message>
    <message>
        <source>Unknown filter method!</source>
        <translation>Неизвестный метод фильтрации!</translation>
    </message>
    <message>
        <source>Unknown interlace method!</source>
        <translation>Неизвестный метод чересстрочности!</translation>
    </message>
    <message>
        <source>Invalid palette size!</source>
        <translation>Неверный размер палитры!</translation>
    </message>
    <message>
        <source>Unknown profile compression method!</source>
        <translation>Неизвестный метод сжатия профиля!</translation>
    </message>
    <message>
        <source>the %1 values of tag %2 at offset %3 run past the end of the file (%4 bytes), and tag %5 after them is not read</source>
        <translation>%1 значений тега %2 по смещению %3 выходят за конец файла (%4 байт), и тег %5 после них не читается</translation>
    </message>
    <message>
        <source>the %1 values of tag %2 at offset %3 run past the end of the file (%4 bytes)</source>
        <translation>%1 значений тега %2 по смещению %3 выходят за конец файла (%4 байт)</translation>
    </message>
    <message>
        <source>The file's texts need more memory than the limit of %1 MiB for a file of %2 KiB</source>
        <translation>Текстам файла нужно больше памяти, чем предел %1 МиБ для файла размером %2 КиБ</translation>
    </message>
    <message>
        <source>the value of tag %1 at offset %2 runs past the end of the file (%3 bytes)</source>
        <translation>значение тега %1 по смещению %2 выходит за конец файла (%3 байт)</translation>
    </message>
    <message>
        <source>, and tag %1 after it is not read</source>
        <translation>, и тег %1 после него не читается</translation>
    </message>
    <message>
        <source>the file ends before the sensor data does</source>
        <translation>файл заканчивается раньше данных сенсора</translation>
    </message>
    <message>
        <source>Work Path</source>
        <translation>Рабочий контур</translation>
    </message>
    <message>
        <source>Layer and mask information</source>
        <translation>Сведения о слоях и масках</translation>
    </message>
    <message>
        <source>Color mode data</source>
        <translation>Данные цветового режима</translation>
    </message>
    <message>
        <source>Image resources</source>
        <translation>Ресурсы изображения</translation>
    </message>
    <message>
        <source>Image resource</source>
        <translation>Ресурс изображения</translation>
    </message>
    <message>
        <source>Image data</source>
        <translation>Данные изображения</translation>
    </message>
    <message>
        <source>Layer record</source>
        <translation>Запись слоя</translation>
    </message>
    <message>
        <source>Layer tree</source>
        <translation>Дерево слоёв</translation>
    </message>
    <message>
        <source>Global block</source>
        <translation>Глобальный блок</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Слой</translation>
    </message>
    <message>
        <source>block</source>
        <translation>блок</translation>
    </message>
    <message>
        <source>channel</source>
        <translation>канал</translation>
    </message>
    <message>
        <source>the offset of the next directory at %1 runs past the end of the file (%2 bytes)</source>
        <translation>смещение следующего каталога по адресу %1 выходит за конец файла (%2 байт)</translation>
    </message>
    <message>
        <source>The file makes more than %1 elements (copies that &quot;use&quot; makes included), the limit of one SVG file</source>
        <translation>Файл создаёт более %1 элементов (включая копии, созданные «use»), это предел одного файла SVG</translation>
    </message>
    <message>
        <source>The file makes more than %1 layers, the limit of one SVG file</source>
        <translation>Файл создаёт более %1 слоёв, это предел одного файла SVG</translation>
    </message>
    <message>
        <source>oval radial gradients (drawn as circles)</source>
        <translation>овальные радиальные градиенты (рисуются кругами)</translation>
    </message>
    <message>
        <source>gradient strokes (drawn in one colour)</source>
        <translation>градиентные обводки (рисуются одним цветом)</translation>
    </message>
    <message>
        <source>outlines of text (not drawn)</source>
        <translation>обводки текста (не рисуются)</translation>
    </message>
    <message>
        <source>focal radii of radial gradients (taken as 0)</source>
        <translation>радиусы фокусов радиальных градиентов (считаются равными 0)</translation>
    </message>
    <message>
        <source>blend modes (mix-blend-mode, drawn normal)</source>
        <translation>режимы наложения (mix-blend-mode, рисуются как обычный)</translation>
    </message>
    <message>
        <source>text flowed into a shape (drawn on one line)</source>
        <translation>текст, вписанный в фигуру (рисуется одной строкой)</translation>
    </message>
    <message>
        <source>letter spacing of text</source>
        <translation>межбуквенный интервал текста</translation>
    </message>
    <message>
        <source>The file is larger than the program opens.</source>
        <translation>Файл больше, чем программа может открыть.</translation>
    </message>
    <message>
        <source>Drawn otherwise than the source SVG file says, and written as drawn: %1</source>
        <translation>Нарисовано иначе, чем указано в исходном файле SVG, и записано так, как нарисовано: %1</translation>
    </message>
    <message>
        <source>gradient fills of text (drawn in one colour)</source>
        <translation>градиентные заливки текста (рисуются одним цветом)</translation>
    </message>
    <message>
        <source>stroke widths between whole pixels (rounded)</source>
        <translation>толщины обводки в дробных пикселях (округляются)</translation>
    </message>
    <message>
        <source>outlines of text</source>
        <translation>обводка текста</translation>
    </message>
    <message>
        <source>Drawn as the source SVG file says, but only an SVG file keeps: %1</source>
        <translation>Нарисовано так, как указано в исходном файле SVG, но сохраняется только в файле SVG: %1</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, before it</source>
        <translation>файл заканчивается после %1 байт, до него</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the %2 segment before it</source>
        <translation>файл заканчивается после %1 байт, внутри предшествующего ему сегмента %2</translation>
    </message>
    <message>
        <source>the directory of its entries cannot be read</source>
        <translation>каталог его записей не читается</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, before the directory of its entries</source>
        <translation>файл заканчивается после %1 байт, до каталога его записей</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the entry “%2” and before the directory of its entries</source>
        <translation>файл заканчивается после %1 байт, внутри записи «%2» и до каталога его записей</translation>
    </message>
    <message>
        <source>Frame header</source>
        <translation>Заголовок кадра</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Архив</translation>
    </message>
    <message>
        <source>the file ends after %1 bytes, inside the directory of its entries</source>
        <translation>файл заканчивается после %1 байт, внутри каталога его записей</translation>
    </message>
    <message>
        <source>The folder %1 does not exist: %2 cannot be saved there</source>
        <translation>Папка %1 не существует: %2 нельзя сохранить в ней</translation>
    </message>
    <message>
        <source>its compressed data goes on past its %1 bytes</source>
        <translation>его сжатые данные продолжаются дальше положенных %1 байт</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>copy</source>
        <translation>копия</translation>
    </message>
    <message>
        <source>This filter does not work on the smart object.</source>
        <translation>Этот эффект не работает со смарт-объектом.</translation>
    </message>
    <message>
        <source>Smart Filter</source>
        <translation>Смарт-фильтр</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Фон</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Слой %1</translation>
    </message>
    <message>
        <source>Alpha %1</source>
        <translation>Альфа %1</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>Группа %1</translation>
    </message>
</context>
<context>
    <name>Gradient</name>
    <message>
        <source>New Gradient</source>
        <translation>Новый градиент</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Do you want to delete %1?</source>
        <translation>Удалить %1?</translation>
    </message>
    <message>
        <source>Import Gradients Library</source>
        <translation>Импорт библиотеки градиентов</translation>
    </message>
    <message>
        <source>Importing %1 replaces your gradients. Do you want to continue?</source>
        <translation>Импорт %1 заменит ваши градиенты. Продолжить?</translation>
    </message>
    <message>
        <source>Gradients Library Files</source>
        <translation>Файлы библиотек градиентов</translation>
    </message>
    <message>
        <source>Export Gradients Library</source>
        <translation>Экспорт библиотеки градиентов</translation>
    </message>
    <message>
        <source>Reverse Gradient</source>
        <translation>Обратить градиент</translation>
    </message>
</context>
<context>
    <name>GradientLibrary</name>
    <message>
        <source>New Gradient</source>
        <translation>Новый градиент</translation>
    </message>
    <message>
        <source>Delete Gradient</source>
        <translation>Удалить градиент</translation>
    </message>
    <message>
        <source>Import Library</source>
        <translation>Импорт библиотеки</translation>
    </message>
    <message>
        <source>Export Library</source>
        <translation>Экспорт библиотеки</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
</context>
<context>
    <name>GradientEditor</name>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Позиция</translation>
    </message>
</context>
<context>
    <name>ImageWindow</name>
    <message>
        <source>After</source>
        <translation>После</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>До</translation>
    </message>
</context>
<context>
    <name>Guidelines</name>
    <message>
        <source>Guidelines is locked</source>
        <translation>Направляющие закреплены</translation>
    </message>
</context>
<context>
    <name>ColorDialog</name>
    <message>
        <source>Select Color</source>
        <translation>Выбор цвета</translation>
    </message>
    <message>
        <source>ColorDialog</source>
        <translation>ColorDialog</translation>
    </message>
    <message>
        <source>Web Colors #</source>
        <translation>Веб-цвет #</translation>
    </message>
    <message>
        <source>Current color</source>
        <translation>Текущий цвет</translation>
    </message>
    <message>
        <source>Previous color</source>
        <translation>Предыдущий цвет</translation>
    </message>
    <message>
        <source>Before the previous color</source>
        <translation>Цвет перед предыдущим</translation>
    </message>
    <message>
        <source>Add to Custom Colors</source>
        <translation>Добавить в свои цвета</translation>
    </message>
    <message>
        <source>Custom colors</source>
        <translation>Свои цвета</translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
</context>
<context>
    <name>ZorpaImage</name>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Processing image</source>
        <translation>Обработка изображения</translation>
    </message>
    <message>
        <source>Error: unknown plugin mode</source>
        <translation>Ошибка: неизвестный режим модуля</translation>
    </message>
    <message>
        <source>The parameters of this effect are too long to keep for the host application</source>
        <translation>Параметры этого эффекта слишком длинные, чтобы сохранить их для основного приложения</translation>
    </message>
    <message>
        <source>Error of parsing of parameter block</source>
        <translation>Ошибка разбора блока параметров</translation>
    </message>
    <message>
        <source>Error of opening of archive</source>
        <translation>Ошибка открытия архива</translation>
    </message>
    <message>
        <source>Error loading image data from host application</source>
        <translation>Ошибка загрузки данных изображения из основного приложения</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Ошибка возврата данных изображения в основное приложение</translation>
    </message>
    <message>
        <source>The parameters from the host application cannot be used</source>
        <translation>Параметры из основного приложения нельзя использовать</translation>
    </message>
</context>
<context>
    <name>NewsButton</name>
    <message>
        <source>Notifications</source>
        <translation>Уведомления</translation>
    </message>
    <message>
        <source>Notifications_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Уведомления&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Новости о программе: новые рамки, обновления и предложения.</translation>
    </message>
</context>
<context>
    <name>NewsWidgetsContainer</name>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>There is no news yet.</source>
        <translation>Новостей пока нет.</translation>
    </message>
    <message>
        <source>There is no news: no news feed is set up.</source>
        <translation>Новостей нет: лента новостей не настроена.</translation>
    </message>
</context>
<context>
    <name>PrintFilter</name>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>No printer found</source>
        <translation>Принтер не найден</translation>
    </message>
    <message>
        <source>PDF file</source>
        <translation>Файл PDF</translation>
    </message>
    <message>
        <source>The PDF file could not be written: %1</source>
        <translation>Не удалось записать файл PDF: %1</translation>
    </message>
    <message>
        <source>Print to a PDF file</source>
        <translation>Печать в файл PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Файлы PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>PrintDlgClass</name>
    <message>
        <source>cm</source>
        <translation>см</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>дюймы</translation>
    </message>
    <message>
        <source>Document Profile</source>
        <translation>Профиль документа</translation>
    </message>
</context>
<context>
    <name>PrintFiler</name>
    <message>
        <source>cm</source>
        <translation>см</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>in</source>
        <translation>дюйм</translation>
    </message>
</context>
<context>
    <name>PostSignUI</name>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Изображение</translation>
    </message>
    <message>
        <source>Click to choose your own picture</source>
        <translation>Щёлкните, чтобы выбрать своё изображение</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>pixels</source>
        <translation>пиксели</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>дюймы</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>см</translation>
    </message>
    <message>
        <source>points</source>
        <translation>пункты</translation>
    </message>
    <message>
        <source>picas</source>
        <translation>пики</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>проценты</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>px</source>
        <comment>Short</comment>
        <translation>пикс.</translation>
    </message>
    <message>
        <source>in</source>
        <comment>Short</comment>
        <translation>дюйм.</translation>
    </message>
    <message>
        <source>mm</source>
        <comment>Short</comment>
        <translation>мм</translation>
    </message>
    <message>
        <source>cm</source>
        <comment>Short</comment>
        <translation>см</translation>
    </message>
    <message>
        <source>pt</source>
        <comment>Short</comment>
        <translation>пт</translation>
    </message>
    <message>
        <source>pc</source>
        <comment>Short</comment>
        <translation>пк</translation>
    </message>
</context>
<context>
    <name>Profiles</name>
    <message>
        <source>Grayscale</source>
        <translation>Оттенки серого</translation>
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
        <translation>Рабочее %1 - %2</translation>
    </message>
    <message>
        <source>Display%1 - %2</source>
        <translation>Монитор%1 - %2</translation>
    </message>
    <message>
        <source>Import profile</source>
        <translation>Импорт профиля</translation>
    </message>
    <message>
        <source>Incompatible profile color space</source>
        <translation>Несовместимое цветовое пространство профиля</translation>
    </message>
</context>
<context>
    <name>SaveOptionsBMPClass</name>
    <message>
        <source>Save as BMP:</source>
        <translation>Сохранить как BMP:</translation>
    </message>
    <message>
        <source>Flip row order</source>
        <translation>Обратный порядок строк</translation>
    </message>
    <message>
        <source>Compress (RLE)</source>
        <translation>Сжатие (RLE)</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Профиль</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Прозрачность</translation>
    </message>
</context>
<context>
    <name>SaveOptionsTGAClass</name>
    <message>
        <source>Save as TGA:</source>
        <translation>Сохранить как TGA:</translation>
    </message>
    <message>
        <source>Compress (RLE)</source>
        <translation>Сжатие (RLE)</translation>
    </message>
    <message>
        <source>Flip row order</source>
        <translation>Обратный порядок строк</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Прозрачность</translation>
    </message>
    <message>
        <source>Packed</source>
        <translation>Упакованный</translation>
    </message>
</context>
<context>
    <name>WorkSpaceWindow</name>
    <message>
        <source>Blending Options...</source>
        <translation>Параметры наложения...</translation>
    </message>
    <message>
        <source>Blending Options</source>
        <translation>Параметры наложения</translation>
    </message>
</context>
<context>
    <name>Adjustments</name>
    <message>
        <source>Levels</source>
        <translation>Уровни</translation>
    </message>
    <message>
        <source>Curves</source>
        <translation>Кривые</translation>
    </message>
    <message>
        <source>Brightness/Contrast</source>
        <translation>Яркость/Контраст</translation>
    </message>
    <message>
        <source>Vibrance/Saturation</source>
        <translation>Сочность/Насыщенность</translation>
    </message>
    <message>
        <source>HueSaturation</source>
        <translation>Цветовой тон/Насыщенность</translation>
    </message>
    <message>
        <source>ColorBalance</source>
        <translation>Цветовой баланс</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Инверсия</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Изогелия</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Постеризация</translation>
    </message>
    <message>
        <source>Black &amp;&amp; White</source>
        <translation>Черно-белое</translation>
    </message>
    <message>
        <source>PhotoFilter</source>
        <translation>Фотофильтр</translation>
    </message>
    <message>
        <source>GradientMapSolid</source>
        <translation>Карта градиента</translation>
    </message>
    <message>
        <source>GradientMapNoise</source>
        <translation>Карта градиента (шум)</translation>
    </message>
    <message>
        <source>SelectiveColor</source>
        <translation>Выборочная коррекция цвета</translation>
    </message>
    <message>
        <source>3D LUT</source>
        <translation>3D LUT</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Экспозиция</translation>
    </message>
</context>
<context>
    <name>Adj_HueSaturation</name>
    <message>
        <source>Master</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Reds</source>
        <translation>Красные</translation>
    </message>
    <message>
        <source>Yellows</source>
        <translation>Жёлтые</translation>
    </message>
    <message>
        <source>Greens</source>
        <translation>Зелёные</translation>
    </message>
    <message>
        <source>Cyans</source>
        <translation>Голубые</translation>
    </message>
    <message>
        <source>Blues</source>
        <translation>Синие</translation>
    </message>
    <message>
        <source>Magentas</source>
        <translation>Пурпурные</translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation>Тонировать</translation>
    </message>
    <message>
        <source>HueColorize</source>
        <translation>Цветовой тон</translation>
    </message>
    <message>
        <source>SaturationColorize</source>
        <translation>Насыщенность</translation>
    </message>
    <message>
        <source>LighnessColorize</source>
        <translation>Яркость</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Цветовой тон</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Насыщенность</translation>
    </message>
    <message>
        <source>Lighness</source>
        <translation>Яркость</translation>
    </message>
</context>
<context>
    <name>SelectiveColorUIClass</name>
    <message>
        <source>Reds</source>
        <translation>Красные</translation>
    </message>
    <message>
        <source>Yellows</source>
        <translation>Жёлтые</translation>
    </message>
    <message>
        <source>Greens</source>
        <translation>Зелёные</translation>
    </message>
    <message>
        <source>Cyans</source>
        <translation>Голубые</translation>
    </message>
    <message>
        <source>Blues</source>
        <translation>Синие</translation>
    </message>
    <message>
        <source>Magentas</source>
        <translation>Пурпурные</translation>
    </message>
    <message>
        <source>Whites</source>
        <translation>Белые</translation>
    </message>
    <message>
        <source>Neutrals</source>
        <translation>Нейтральные</translation>
    </message>
    <message>
        <source>Blacks</source>
        <translation>Чёрные</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Цвета</translation>
    </message>
    <message>
        <source>Relative</source>
        <translation>Относительные</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Чёрный</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Голубой</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Пурпурный</translation>
    </message>
    <message>
        <source>Yallow</source>
        <translation>Жёлтый</translation>
    </message>
</context>
<context>
    <name>PhotoFilter</name>
    <message>
        <source>Warming Filter (85)</source>
        <translation>Тёплый фильтр (85)</translation>
    </message>
    <message>
        <source>Warming Filter (LBA)</source>
        <translation>Тёплый фильтр (LBA)</translation>
    </message>
    <message>
        <source>Warming Filter(81)</source>
        <translation>Тёплый фильтр (81)</translation>
    </message>
    <message>
        <source>Cooling Filter (80)</source>
        <translation>Холодный фильтр (80)</translation>
    </message>
    <message>
        <source>Cooling Filter (LBB)</source>
        <translation>Холодный фильтр (LBB)</translation>
    </message>
    <message>
        <source>Cooling Filter (82)</source>
        <translation>Холодный фильтр (82)</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Красный</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Оранжевый</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Жёлтый</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Зелёный</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Голубой</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Синий</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Фиолетовый</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Пурпурный</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Сепия</translation>
    </message>
    <message>
        <source>Deep Red (85)</source>
        <translation>Тёмно-красный (85)</translation>
    </message>
    <message>
        <source>Deep Blue (85)</source>
        <translation>Тёмно-синий (85)</translation>
    </message>
    <message>
        <source>Deep Emerald (85)</source>
        <translation>Тёмно-изумрудный (85)</translation>
    </message>
    <message>
        <source>Deep Yellow (85)</source>
        <translation>Тёмно-жёлтый (85)</translation>
    </message>
    <message>
        <source>Underwater</source>
        <translation>Под водой</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>outlineForeground_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Цвет фильтра&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Щёлкните образец, чтобы выбрать цвет фильтра.</translation>
    </message>
    <message>
        <source>Lightness Coefficient</source>
        <translation>Плотность</translation>
    </message>
    <message>
        <source>Preserve Luminocity</source>
        <translation>Сохранять светимость</translation>
    </message>
</context>
<context>
    <name>CombinerUI</name>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Режим наложения</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Непрозрачность заливки</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
    <message>
        <source>Blend If</source>
        <translation>Наложить, если</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>Этот слой</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>Нижележащий слой</translation>
    </message>
</context>
<context>
    <name>EmbossEffect</name>
    <message>
        <source>Bevel</source>
        <translation>Фаска</translation>
    </message>
    <message>
        <source>BaseEmboss</source>
        <translation>Тиснение</translation>
    </message>
    <message>
        <source>Scarf</source>
        <translation>Скос</translation>
    </message>
</context>
<context>
    <name>Exposure</name>
    <message>
        <source>Exposure</source>
        <translation>Экспозиция</translation>
    </message>
</context>
<context>
    <name>Brushes</name>
    <message>
        <source>Defaults</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Point Sample</source>
        <translation>Точка</translation>
    </message>
    <message>
        <source>3 x 3 Average</source>
        <translation>Среднее 3 x 3</translation>
    </message>
    <message>
        <source>5 x 5 Average</source>
        <translation>Среднее 5 x 5</translation>
    </message>
    <message>
        <source>11 x 11 Average</source>
        <translation>Среднее 11 x 11</translation>
    </message>
    <message>
        <source>31 x 31 Average</source>
        <translation>Среднее 31 x 31</translation>
    </message>
    <message>
        <source>51 x 51 Average</source>
        <translation>Среднее 51 x 51</translation>
    </message>
    <message>
        <source>Show Sampling Ring</source>
        <translation>Показывать кольцо пробы</translation>
    </message>
</context>
<context>
    <name>SampleTab</name>
    <message>
        <source>Fit To View</source>
        <translation>Вписать</translation>
    </message>
    <message>
        <source>Fill View</source>
        <translation>Заполнить</translation>
    </message>
</context>
<context>
    <name>ChannelType</name>
    <message>
        <source>Red</source>
        <translation>Красный</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Зелёный</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Синий</translation>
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
        <translation>Все каналы</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Clear state by setting linear data</source>
        <translation>Сбросить к линейным данным</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Color Model</source>
        <translation>Цветовая модель</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Комментарии</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Авторские права</translation>
    </message>
    <message>
        <source>Created by</source>
        <translation>Автор</translation>
    </message>
    <message>
        <source>Creating</source>
        <translation>Создание</translation>
    </message>
    <message>
        <source>Cube dimension</source>
        <translation>Размер куба</translation>
    </message>
    <message>
        <source>Curve table size</source>
        <translation>Размер таблицы кривой</translation>
    </message>
    <message>
        <source>Deselect all grid nodes</source>
        <translation>Снять выделение со всех узлов</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Снять выделение</translation>
    </message>
    <message>
        <source>Error during saving of file</source>
        <translation>Ошибка при сохранении файла</translation>
    </message>
    <message>
        <source>Error: cube size is not the square of hald-level</source>
        <translation>Ошибка: размер куба не равен квадрату уровня Hald</translation>
    </message>
    <message>
        <source>Exit with saving to preset</source>
        <translation>Выйти с сохранением в набор</translation>
    </message>
    <message>
        <source>Exit without saving</source>
        <translation>Выйти без сохранения</translation>
    </message>
    <message>
        <source>Export LUT to specified file</source>
        <translation>Экспортировать LUT в файл</translation>
    </message>
    <message>
        <source>Export LUT</source>
        <translation>Экспорт LUT</translation>
    </message>
    <message>
        <source>File name not specified</source>
        <translation>Имя файла не указано</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>Имя файла:</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
    <message>
        <source>Interpolation method</source>
        <translation>Метод интерполяции</translation>
    </message>
    <message>
        <source>Invalid preset name</source>
        <translation>Недопустимое имя набора</translation>
    </message>
    <message>
        <source>LUT Editor</source>
        <translation>Редактор LUT</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Уровень</translation>
    </message>
    <message>
        <source>Luminance correction of current node</source>
        <translation>Коррекция яркости текущего узла</translation>
    </message>
    <message>
        <source>Make Hald Image and write to file</source>
        <translation>Создать изображение Hald и записать в файл</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Метод</translation>
    </message>
    <message>
        <source>No data to save</source>
        <translation>Нет данных для сохранения</translation>
    </message>
    <message>
        <source>Node Grid Size</source>
        <translation>Размер сетки узлов</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Оригинал</translation>
    </message>
    <message>
        <source>Overwrite preset?</source>
        <translation>Перезаписать набор?</translation>
    </message>
    <message>
        <source>Preset name not specified</source>
        <translation>Имя набора не указано</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Качество</translation>
    </message>
    <message>
        <source>Restore of initial state</source>
        <translation>Восстановить исходное состояние</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Восстановить</translation>
    </message>
    <message>
        <source>Save to Hald image</source>
        <translation>Сохранить как изображение Hald</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить все</translation>
    </message>
    <message>
        <source>Select all grid nodes</source>
        <translation>Выделить все узлы</translation>
    </message>
    <message>
        <source>Sizes</source>
        <translation>Размеры</translation>
    </message>
    <message>
        <source>Tetrahedral</source>
        <translation>Тетраэдрическая</translation>
    </message>
    <message>
        <source>Text data</source>
        <translation>Текстовые данные</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Заголовок</translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation>Трилинейная</translation>
    </message>
    <message>
        <source>Write to file</source>
        <translation>Записать в файл</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Минимальное</translation>
    </message>
    <message>
        <source>Very Low</source>
        <translation>Очень низкое</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Низкое</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Обычное</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Среднее</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Высокое</translation>
    </message>
    <message>
        <source>Very High</source>
        <translation>Очень высокое</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Максимальное</translation>
    </message>
</context>
<context>
    <name>PostSignUIClass</name>
    <message>
        <source>Use Sign</source>
        <translation>Добавить:</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Контур</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Шрифт</translation>
    </message>
    <message>
        <source>Bold Style</source>
        <translation>Полужирный</translation>
    </message>
    <message>
        <source>Italic Style</source>
        <translation>Курсив</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Подчёркнутый</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>Font</comment>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Stretch, %</source>
        <translation>Интервал, %</translation>
    </message>
    <message>
        <source>Image Scale</source>
        <comment>Font</comment>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Оттенки серого</translation>
    </message>
    <message>
        <source>Turn 90</source>
        <translation>Повернуть на 90°</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>signImageBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Изображение&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Щёлкните образец, чтобы загрузить своё изображение (лучше всего PNG с прозрачностью).</translation>
    </message>
    <message>
        <source>page_Text Use Text</source>
        <translation>Отметьте флажок, чтобы добавить к изображению текст или водяной знак.</translation>
    </message>
    <message>
        <source>signColorBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Текст&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Отметьте флажок &lt;b&gt;Текст&lt;/b&gt; и введите текст в поле. </translation>
    </message>
    <message>
        <source>signTextBody_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Текст&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Введите текст в поле (не более 250 символов) и нажмите &lt;b&gt;Enter&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>signColorText_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Текст&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Чтобы изменить цвет текста, щёлкните образец цвета и выберите новый цвет в диалоге.</translation>
    </message>
    <message>
        <source>signColorOutline_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Контур&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Цвет внешнего свечения можно изменить в диалоге, который открывается щелчком по образцу цвета. &lt;br&gt;Щелчок правой кнопкой сбрасывает цвет и очищает образец.</translation>
    </message>
    <message>
        <source>signFontBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Шрифт&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Раскрывающийся список содержит системные шрифты, которыми можно набрать текст.</translation>
    </message>
    <message>
        <source>signFontName_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Шрифт&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Раскрывающийся список содержит системные шрифты, которыми можно набрать текст.</translation>
    </message>
    <message>
        <source>signFontBold_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Полужирный&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Делает текст полужирным.</translation>
    </message>
    <message>
        <source>signFontItalic_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Курсив&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Делает текст курсивным.</translation>
    </message>
    <message>
        <source>signFontUnderline_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Подчёркнутый&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Подчёркивает текст.</translation>
    </message>
    <message>
        <source>signFontSize_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Размер&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Задаёт размер символов.</translation>
    </message>
    <message>
        <source>signFontStretch_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Интервал&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Сжимает или растягивает текст, меняя интервал между символами.</translation>
    </message>
    <message>
        <source>signImgScale_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Масштаб&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Изменяет размер вставленного изображения.</translation>
    </message>
    <message>
        <source>signImgGrayscale_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Оттенки серого&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Отметьте флажок, чтобы сделать вставленное изображение чёрно-белым.</translation>
    </message>
    <message>
        <source>signOpacity_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Непрозрачность&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Задаёт прозрачность текста или изображения.</translation>
    </message>
    <message>
        <source>signLocationBox_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Расположение&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Стрелками задайте положение надписи. Текст или изображение можно сдвинуть к любой стороне, выровнять диагональными стрелками или поместить в центр изображения.</translation>
    </message>
</context>
<context>
    <name>StyleName</name>
    <message>
        <source>ModernDarkShadow</source>
        <translation>Тёмная</translation>
    </message>
    <message>
        <source>ModernLightShadow</source>
        <translation>Светлая</translation>
    </message>
    <message>
        <source>ModernMidShadow</source>
        <translation>Средняя</translation>
    </message>
    <message>
        <source>ModernStyle</source>
        <translation>Светлая (плоская)</translation>
    </message>
    <message>
        <source>ModernGray</source>
        <translation>Серая (плоская)</translation>
    </message>
    <message>
        <source>ZorpaStyle</source>
        <translation>Классическая светлая</translation>
    </message>
    <message>
        <source>MidStyle</source>
        <translation>Классическая средняя</translation>
    </message>
    <message>
        <source>DarkStyle</source>
        <translation>Классическая тёмная</translation>
    </message>
</context>
<context>
    <name>ColorComponentClass</name>
    <message>
        <source>ColorComponent_Sliders_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Составляющие цвета&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Перетащите ползунок или введите значение, чтобы изменить эту составляющую цвета.</translation>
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
        <translation>Оттенки серого</translation>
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
        <translation>Пропустить</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Обычный</translation>
    </message>
    <message>
        <source>Dissolve</source>
        <translation>Затухание</translation>
    </message>
    <message>
        <source>Darken</source>
        <translation>Затемнение</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Умножение</translation>
    </message>
    <message>
        <source>Color Burn</source>
        <translation>Затемнение основы</translation>
    </message>
    <message>
        <source>Linear Burn</source>
        <translation>Линейный затемнитель</translation>
    </message>
    <message>
        <source>Darker Color</source>
        <translation>Темнее</translation>
    </message>
    <message>
        <source>Lighten</source>
        <translation>Замена светлым</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Экран</translation>
    </message>
    <message>
        <source>Color Dodge</source>
        <translation>Осветление основы</translation>
    </message>
    <message>
        <source>Linear Dodge</source>
        <translation>Линейный осветлитель (добавить)</translation>
    </message>
    <message>
        <source>Lighter Color</source>
        <translation>Светлее</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Перекрытие</translation>
    </message>
    <message>
        <source>Soft Light</source>
        <translation>Мягкий свет</translation>
    </message>
    <message>
        <source>Hard Light</source>
        <translation>Жёсткий свет</translation>
    </message>
    <message>
        <source>Linear Light</source>
        <translation>Линейный свет</translation>
    </message>
    <message>
        <source>Vivid Light</source>
        <translation>Яркий свет</translation>
    </message>
    <message>
        <source>Pin Light</source>
        <translation>Точечный свет</translation>
    </message>
    <message>
        <source>Hard Mix</source>
        <translation>Жёсткое смешение</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Разница</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>Исключение</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Вычитание</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Разделить</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Цветовой тон</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Насыщенность</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цветность</translation>
    </message>
    <message>
        <source>Luminosity</source>
        <translation>Яркость</translation>
    </message>
    <message>
        <source>Linear Height</source>
        <translation>Линейная высота</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>PassThrough_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Пропустить&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Слои группы накладываются на то, что ниже, так, будто они не сгруппированы.</translation>
    </message>
    <message>
        <source>Normal_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Обычный&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Слой закрывает то, что ниже; сквозь него видно в меру его непрозрачности.</translation>
    </message>
    <message>
        <source>Dissolve_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Затухание&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Разбросанные пиксели слоя заменяют нижние; чем ниже непрозрачность, тем их меньше.</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Затемнение&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;В каждом канале остаётся более тёмное значение из слоя и того, что ниже.</translation>
    </message>
    <message>
        <source>Multiply_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Умножение&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Перемножает цвета: результат темнее; белый ничего не меняет.</translation>
    </message>
    <message>
        <source>ColorBurn_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Затемнение основы&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Затемняет то, что ниже, чтобы проявить цвет слоя, повышая контраст.</translation>
    </message>
    <message>
        <source>LinearBurn_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Линейный затемнитель&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Затемняет то, что ниже, уменьшая яркость; белый ничего не меняет.</translation>
    </message>
    <message>
        <source>DarkerColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Темнее&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Оставляет тот цвет — слоя или нижний, — который в целом темнее.</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Замена светлым&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;В каждом канале остаётся более светлое значение из слоя и того, что ниже.</translation>
    </message>
    <message>
        <source>Screen_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Экран&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Перемножает обращённые цвета: результат светлее; чёрный ничего не меняет.</translation>
    </message>
    <message>
        <source>ColorDodge_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Осветление основы&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Осветляет то, что ниже, чтобы проявить цвет слоя, уменьшая контраст.</translation>
    </message>
    <message>
        <source>LinearDodge_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Линейный осветлитель (добавить)&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Складывает цвета: результат светлее; чёрный ничего не меняет.</translation>
    </message>
    <message>
        <source>LighterColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Светлее&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Оставляет тот цвет — слоя или нижний, — который в целом светлее.</translation>
    </message>
    <message>
        <source>Overlay_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Перекрытие&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Умножает или экранирует в зависимости от того, что ниже, сохраняя его света и тени.</translation>
    </message>
    <message>
        <source>SoftLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Мягкий свет&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Мягко затемняет или осветляет в зависимости от цвета слоя.</translation>
    </message>
    <message>
        <source>HardLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Жёсткий свет&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Умножает или экранирует в зависимости от цвета слоя.</translation>
    </message>
    <message>
        <source>LinearLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Линейный свет&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Затемняет или осветляет, меняя яркость, в зависимости от цвета слоя.</translation>
    </message>
    <message>
        <source>VividLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Яркий свет&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Затемняет или осветляет, меняя контраст, в зависимости от цвета слоя.</translation>
    </message>
    <message>
        <source>PinLight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Точечный свет&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Заменяет цвета в зависимости от цвета слоя.</translation>
    </message>
    <message>
        <source>HardMix_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Жёсткое смешение&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Доводит каждый канал до максимума или до нуля: в результате мало цветов.</translation>
    </message>
    <message>
        <source>Difference_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Разница&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Вычитает более тёмный цвет из более светлого.</translation>
    </message>
    <message>
        <source>Exclusion_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Исключение&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Как «Разница», но с меньшим контрастом.</translation>
    </message>
    <message>
        <source>Subtract_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Вычитание&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Вычитает цвет слоя из того, что ниже.</translation>
    </message>
    <message>
        <source>Divide_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Разделить&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Делит то, что ниже, на цвет слоя.</translation>
    </message>
    <message>
        <source>Hue_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Цветовой тон&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Берёт цветовой тон слоя с насыщенностью и яркостью того, что ниже.</translation>
    </message>
    <message>
        <source>Saturation_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Насыщенность&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Берёт насыщенность слоя с цветовым тоном и яркостью того, что ниже.</translation>
    </message>
    <message>
        <source>Color_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Цветность&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Берёт цветовой тон и насыщенность слоя с яркостью того, что ниже.</translation>
    </message>
    <message>
        <source>Luminosity_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Яркость&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Берёт яркость слоя с цветовым тоном и насыщенностью того, что ниже.</translation>
    </message>
    <message>
        <source>LinearHeight_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Линейная высота&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Поднимает то, что ниже, на яркость слоя, линейно.</translation>
    </message>
    <message>
        <source>Height_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Высота&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Поднимает то, что ниже, на яркость слоя.</translation>
    </message>
</context>
<context>
    <name>GuidelinesUIClass</name>
    <message>
        <source>Guidelines</source>
        <translation>Направляющие</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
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
        <translation>Угол</translation>
    </message>
</context>
<context>
    <name>PresetsDialog</name>
    <message>
        <source>Select all</source>
        <translation>Выбрать все</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Удалить все перед импортом</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>Если имя уже занято:</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>Переименовать и добавить</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>PrintFilterCore</name>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Разрешение</translation>
    </message>
    <message>
        <source>Print copies</source>
        <translation>Число копий</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Ориентация</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Книжная</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Альбом</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>Страница</translation>
    </message>
    <message>
        <source>Reset margins</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>см</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>дюймы</translation>
    </message>
    <message>
        <source>Fit to Page</source>
        <translation>Вписать в лист</translation>
    </message>
    <message>
        <source>Print Frame</source>
        <translation>Печатать рамку</translation>
    </message>
    <message>
        <source> cm</source>
        <translation> см</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Цвет фона</translation>
    </message>
    <message>
        <source>Output Profile</source>
        <translation>Профиль вывода</translation>
    </message>
    <message>
        <source>OutputProfile_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Профиль вывода&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Цветовой профиль, в который изображение преобразуется для принтера.</translation>
    </message>
    <message>
        <source>Copies per Page</source>
        <translation>Копий на странице</translation>
    </message>
    <message>
        <source>Horizontally</source>
        <translation>По горизонтали</translation>
    </message>
    <message>
        <source>Vertically</source>
        <translation>По вертикали</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Интервал</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Страницы</translation>
    </message>
    <message>
        <source>Glue Margins</source>
        <translation>Поля для склейки</translation>
    </message>
    <message>
        <source>Page Numbers</source>
        <translation>Номера страниц</translation>
    </message>
    <message>
        <source>Lines of the cut</source>
        <translation>Линии разреза</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Страница</translation>
    </message>
    <message>
        <source>Poster</source>
        <translation>Плакат</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Печать...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>a pipe, device or socket, not a file of data</source>
        <translation>канал, устройство или сокет, а не файл с данными</translation>
    </message>
</context>
<context>
    <name>SaveOptionsJpegClass</name>
    <message>
        <source>Quality</source>
        <translation>Качество</translation>
    </message>
    <message>
        <source>Save as Jpeg:</source>
        <translation>Сохранить как JPEG:</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Профиль</translation>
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
        <translation>Форма</translation>
    </message>
    <message>
        <source>Save as PNG:</source>
        <translation>Сохранить как PNG:</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Прозрачность</translation>
    </message>
    <message>
        <source>Interlaced</source>
        <translation>Чересстрочный</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Профиль</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Разрешение</translation>
    </message>
    <message>
        <source>Compression</source>
        <translation>Сжатие</translation>
    </message>
</context>
<context>
    <name>SaveOptionsPSDClass</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Save as PSD:</source>
        <translation>Сохранить как PSD:</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Прозрачность</translation>
    </message>
    <message>
        <source>Exif/IPTC</source>
        <translation>Exif/IPTC</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Слои</translation>
    </message>
    <message>
        <source>Paths</source>
        <translation>Контуры</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Профиль</translation>
    </message>
</context>
<context>
    <name>SaveOptionsTiffClass</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>JPEG Quality</source>
        <translation>Качество JPEG</translation>
    </message>
    <message>
        <source>Save as TIF:</source>
        <translation>Сохранить как TIFF:</translation>
    </message>
    <message>
        <source>Compression</source>
        <translation>Сжатие</translation>
    </message>
    <message>
        <source>Byte order</source>
        <translation>Порядок байтов</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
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
        <translation>Порядок пикселей</translation>
    </message>
    <message>
        <source>Deflate</source>
        <translation>Deflate (ZIP)</translation>
    </message>
    <message>
        <source>Interleaved (RGBRGB)</source>
        <translation>Чередование (RGBRGB)</translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>Per channel (RRGGBB)</source>
        <translation>По каналам (RRGGBB)</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Прозрачность</translation>
    </message>
    <message>
        <source>EXIF / IPTC</source>
        <translation>EXIF / IPTC</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Профиль</translation>
    </message>
</context>
<context>
    <name>SaveOptionsWebpClass</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Save as Webp:</source>
        <translation>Сохранить как WebP:</translation>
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
        <translation>Без потерь</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Качество</translation>
    </message>
</context>
<context>
    <name>SaveOptionsZorpaClass</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Save as Zorpa format:</source>
        <translation>Сохранить в формате Zorpa:</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Профиль</translation>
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
        <translation>Заливка</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>Обводка</translation>
    </message>
</context>
<context>
    <name>ShapesFillUIClass</name>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Цвет шрифта</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Цвет&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Щёлкните образец, чтобы выбрать цвет.</translation>
    </message>
    <message>
        <source>Align with Layer</source>
        <translation>Выровнять по слою</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Дизеринг</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Угол</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Угол&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Направление в градусах.</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Сглаживание</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>По умолчанию</translation>
    </message>
</context>
<context>
    <name>ShapesStrokeUIClass</name>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Цвет шрифта</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Цвет&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Щёлкните образец, чтобы выбрать цвет.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>По умолчанию</translation>
    </message>
</context>
<context>
    <name>SmartObjectLayerUIClass</name>
    <message>
        <source>Smart Object Properties</source>
        <translation>Свойства смарт-объекта</translation>
    </message>
    <message>
        <source>Linked Smart Object</source>
        <translation>Связанный смарт-объект</translation>
    </message>
    <message>
        <source>⚠ File Not Exist</source>
        <translation>⚠ Файл не существует</translation>
    </message>
    <message>
        <source>Relink...</source>
        <translation>Обновить связь...</translation>
    </message>
    <message>
        <source>Update Modified Content</source>
        <translation>Обновить изменённое содержимое</translation>
    </message>
    <message>
        <source>Edit Contents</source>
        <translation>Редактировать содержимое</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>Встроить</translation>
    </message>
    <message>
        <source>Convert to Layers</source>
        <translation>Преобразовать в слои</translation>
    </message>
    <message>
        <source>Embeded Smart Object</source>
        <translation>Встроенный смарт-объект</translation>
    </message>
    <message>
        <source>Convert to Linked...</source>
        <translation>Преобразовать в связанный...</translation>
    </message>
</context>
<context>
    <name>StrokeEffect</name>
    <message>
        <source>Inner</source>
        <translation>Внутри</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Из центра</translation>
    </message>
    <message>
        <source>Outer</source>
        <translation>Снаружи</translation>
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
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>Question, Warning or Message</source>
        <translation>Вопрос, предупреждение или сообщение</translation>
    </message>
</context>
<context>
    <name>Zorpa::GPU</name>
    <message>
        <source>Your video card '%1' does not support line texture-mapping features.
Not all visualization features of this program will work</source>
        <translation>Ваша видеокарта «%1» не поддерживает наложение текстур на линии.
Не все возможности отображения этой программы будут работать</translation>
    </message>
    <message>
        <source>

Either the appropriate video card driver was not installed,
or your system was booted into Safe Mode (only limited services and drivers).
</source>
        <translation>

Либо не установлен подходящий драйвер видеокарты,
либо система загружена в безопасном режиме (только ограниченный набор служб и драйверов).
</translation>
    </message>
    <message>
        <source>
Please send us the log file &quot;ZORPA.log&quot; to </source>
        <translation>
Отправьте нам, пожалуйста, файл журнала «ZORPA.log» по адресу </translation>
    </message>
</context>
<context>
    <name>Zorpa::GUI::ZorpaImage</name>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
</context>
<context>
    <name>Zorpa::TVelmoriaActionSet</name>
    <message>
        <source>The help cannot be opened: no program on this computer opens
%1</source>
        <translation>Не удаётся открыть справку: ни одна программа на этом компьютере не открывает
%1</translation>
    </message>
    <message>
        <source>The web site cannot be opened: no program on this computer opens
%1</source>
        <translation>Не удаётся открыть веб-сайт: ни одна программа на этом компьютере не открывает
%1</translation>
    </message>
    <message>
        <source>The home page cannot be opened: no program on this computer opens
%1</source>
        <translation>Не удаётся открыть домашнюю страницу: ни одна программа на этом компьютере не открывает
%1</translation>
    </message>
</context>
<context>
    <name>Zorpa::ZorpaApplication</name>
    <message>
        <source>This file does not exist:</source>
        <translation>Этот файл не существует:</translation>
    </message>
    <message>
        <source>These files do not exist:</source>
        <translation>Эти файлы не существуют:</translation>
    </message>
</context>
<context>
    <name>Shortcuts</name>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Выполнить</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Открыть изображение</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>Сохранить изображение</translation>
    </message>
    <message>
        <source>Print Image</source>
        <translation>Печать изображения</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>Fit Image</source>
        <translation>Вписать изображение</translation>
    </message>
    <message>
        <source>Actual Pixels</source>
        <translation>Реальный размер</translation>
    </message>
</context>
<context>
    <name>Zorpa::GPU::GPUWidget</name>
    <message>
        <source>Videocard &lt;%1&gt; not supported required caps:
</source>
        <translation>Видеокарта &lt;%1&gt; не поддерживает нужные возможности:
</translation>
    </message>
    <message>
        <source> Too small texture size: %1x%1
</source>
        <translation> Слишком малый размер текстуры: %1x%1
</translation>
    </message>
    <message>
        <source> Not enough blend stages: %1
</source>
        <translation> Недостаточно стадий смешивания: %1
</translation>
    </message>
    <message>
        <source> Not supported texture format: %1
</source>
        <translation> Неподдерживаемый формат текстуры: %1
</translation>
    </message>
    <message>
        <source> Line texture-mapping is not supported
</source>
        <translation> Наложение текстур на линии не поддерживается
</translation>
    </message>
    <message>
        <source>Can't initialize hardware accelerator:
</source>
        <translation>Не удаётся инициализировать аппаратный ускоритель:
</translation>
    </message>
    <message>
        <source>No graphic 3d accelerator has been found.
</source>
        <translation>Графический 3D-ускоритель не найден.
</translation>
    </message>
    <message>
        <source>Your video card '%1' does not support line texture-mapping features.
Not all visualization features of this program will work</source>
        <translation>Ваша видеокарта «%1» не поддерживает наложение текстур на линии.
Не все возможности отображения этой программы будут работать</translation>
    </message>
    <message>
        <source>

Either the appropriate video card driver was not installed,
or your system was booted into Safe Mode (only limited services and drivers).
</source>
        <translation>

Либо не установлен подходящий драйвер видеокарты,
либо система загружена в безопасном режиме (только ограниченный набор служб и драйверов).
</translation>
    </message>
    <message>
        <source>
Please send us the log file &quot;ZORPA.log&quot; to </source>
        <translation>
Отправьте нам, пожалуйста, файл журнала «ZORPA.log» по адресу </translation>
    </message>
</context>
<context>
    <name>Adj_BlackAndWhiteUIClass</name>
    <message>
        <source>Coloration</source>
        <translation>Окрашивание</translation>
    </message>
</context>
<context>
    <name>Adj_BrightnessContrastUIClass</name>
    <message>
        <source>Brightness</source>
        <translation>Яркость</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Контраст</translation>
    </message>
</context>
<context>
    <name>Adj_CurvesUIClass</name>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Параметры...</translation>
    </message>
    <message>
        <source>Sample in image to set black point</source>
        <translation>Щёлкните на изображении, чтобы задать точку чёрного</translation>
    </message>
    <message>
        <source>Sample in image to set gray point</source>
        <translation>Щёлкните на изображении, чтобы задать точку серого</translation>
    </message>
    <message>
        <source>Sample in image to set white point</source>
        <translation>Щёлкните на изображении, чтобы задать точку белого</translation>
    </message>
    <message>
        <source>Spline Mode</source>
        <translation>Режим точек</translation>
    </message>
    <message>
        <source>Pen Mode</source>
        <translation>Режим карандаша</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Сгладить</translation>
    </message>
    <message>
        <source>Sample in image to add curve point</source>
        <translation>Щёлкните на изображении, чтобы добавить точку на кривую</translation>
    </message>
</context>
<context>
    <name>Adj_ExposureUIClass</name>
    <message>
        <source>Exposure</source>
        <translation>Экспозиция</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Сдвиг</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Гамма</translation>
    </message>
</context>
<context>
    <name>Adj_HueSaturationUIClass</name>
    <message>
        <source>Colorize</source>
        <translation>Тонировать</translation>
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
        <translation>Экспорт LUT</translation>
    </message>
    <message>
        <source>Import LUT</source>
        <translation>Импорт LUT</translation>
    </message>
    <message>
        <source>Delete LUT</source>
        <translation>Удалить LUT</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Interpolation method</source>
        <translation>Метод интерполяции</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Метод</translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation>Трилинейная</translation>
    </message>
    <message>
        <source>Tetrahedral</source>
        <translation>Тетраэдрическая</translation>
    </message>
</context>
<context>
    <name>Adj_LevelsUIClass</name>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Параметры...</translation>
    </message>
    <message>
        <source>Sample in image to set black point</source>
        <translation>Щёлкните на изображении, чтобы задать точку чёрного</translation>
    </message>
    <message>
        <source>Sample in image to set gray point</source>
        <translation>Щёлкните на изображении, чтобы задать точку серого</translation>
    </message>
    <message>
        <source>Sample in image to set white point</source>
        <translation>Щёлкните на изображении, чтобы задать точку белого</translation>
    </message>
    <message>
        <source>Input levels</source>
        <translation>Входные значения</translation>
    </message>
    <message>
        <source>Output levels</source>
        <translation>Выходные значения</translation>
    </message>
</context>
<context>
    <name>Adj_PosterizeUIClass</name>
    <message>
        <source>Levels</source>
        <translation>Уровни</translation>
    </message>
</context>
<context>
    <name>Adj_ThresholdUIClass</name>
    <message>
        <source>Threshold</source>
        <translation>Порог</translation>
    </message>
</context>
<context>
    <name>Adj_VibranceSaturationUIClass</name>
    <message>
        <source>Vibrance</source>
        <translation>Красочность</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Насыщенность</translation>
    </message>
</context>
<context>
    <name>ColorBalance</name>
    <message>
        <source>Shadows</source>
        <translation>Тени</translation>
    </message>
    <message>
        <source>Midtones</source>
        <translation>Средние тона</translation>
    </message>
    <message>
        <source>Highlights</source>
        <translation>Света</translation>
    </message>
    <message>
        <source>Preserve Luminocity</source>
        <translation>Сохранять светимость</translation>
    </message>
    <message>
        <source>Cyan Red</source>
        <translation>Голубой – Красный</translation>
    </message>
    <message>
        <source>Green Magenta</source>
        <translation>Зелёный – Пурпурный</translation>
    </message>
    <message>
        <source>Magenta Green</source>
        <translation>Пурпурный – Зелёный</translation>
    </message>
    <message>
        <source>Blue Yellow</source>
        <translation>Синий – Жёлтый</translation>
    </message>
    <message>
        <source>Yellow Blue</source>
        <translation>Жёлтый – Синий</translation>
    </message>
</context>
<context>
    <name>ColorOverlayUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Режим наложения</translation>
    </message>
    <message>
        <source>Color Overlay</source>
        <translation>Наложение цвета</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Цвет&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Щёлкните образец, чтобы выбрать цвет.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
</context>
<context>
    <name>ColorStrokeUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Режим наложения</translation>
    </message>
    <message>
        <source>Color Stroke</source>
        <translation>Цветная обводка</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Цвет&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Щёлкните образец, чтобы выбрать цвет.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Позиция</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Смягчение</translation>
    </message>
</context>
<context>
    <name>DropShadowUIClass</name>
    <message>
        <source>Angle</source>
        <translation>Угол</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Режим наложения</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Цвет&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Щёлкните образец, чтобы выбрать цвет.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Смещение</translation>
    </message>
    <message>
        <source>Drop Shadow</source>
        <translation>Тень</translation>
    </message>
    <message>
        <source>Layer Knocks Out</source>
        <translation>Слой выбивает тень</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Размах</translation>
    </message>
</context>
<context>
    <name>EmbossUIClass</name>
    <message>
        <source>Up</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>Layer appears to extrude</source>
        <translation>Слой выглядит выпуклым</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>Layer appears to recede</source>
        <translation>Слой выглядит вдавленным</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>Тиснение</translation>
    </message>
    <message>
        <source>Highlight Mode</source>
        <translation>Режим подсветки</translation>
    </message>
    <message>
        <source>Highlight Opacity</source>
        <translation>Непрозрачность подсветки</translation>
    </message>
    <message>
        <source>Shadow Mode</source>
        <translation>Режим тени</translation>
    </message>
    <message>
        <source>Shadow Opacity</source>
        <translation>Непрозрачность тени</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Цвет&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Щёлкните образец, чтобы выбрать цвет.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Угол</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Граница</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Глубина</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Направление</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Позиция</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Смягчение</translation>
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
        <translation>Цветовая модель</translation>
    </message>
    <message>
        <source>Roughness</source>
        <translation>Шероховатость</translation>
    </message>
    <message>
        <source>Random Seed</source>
        <translation>Случайное число</translation>
    </message>
    <message>
        <source>Dithering</source>
        <translation>Дизеринг</translation>
    </message>
    <message>
        <source>Add transparency</source>
        <translation>Добавить прозрачность</translation>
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
        <translation>Сглаживание</translation>
    </message>
    <message>
        <source>Use alpha gradient</source>
        <translation>Использовать альфа-градиент</translation>
    </message>
</context>
<context>
    <name>InnerGlowUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Режим наложения</translation>
    </message>
    <message>
        <source>Choke</source>
        <translation>Стягивание</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Цвет&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Щёлкните образец, чтобы выбрать цвет.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Inner Glow</source>
        <translation>Внутреннее свечение</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Диапазон</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
</context>
<context>
    <name>InnerShadowUIClass</name>
    <message>
        <source>Angle</source>
        <translation>Угол</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Режим наложения</translation>
    </message>
    <message>
        <source>Choke</source>
        <translation>Стягивание</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Цвет&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Щёлкните образец, чтобы выбрать цвет.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Смещение</translation>
    </message>
    <message>
        <source>Inner Shadow</source>
        <translation>Внутренняя тень</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
</context>
<context>
    <name>LUT</name>
    <message>
        <source>Choose 3DLUT file</source>
        <translation>Выберите файл 3D LUT</translation>
    </message>
</context>
<context>
    <name>OuterGlowUIClass</name>
    <message>
        <source>Blend Mode</source>
        <translation>Режим наложения</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Цвет&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Щёлкните образец, чтобы выбрать цвет.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Outer Glow</source>
        <translation>Внешнее свечение</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Диапазон</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Размах</translation>
    </message>
</context>
<context>
    <name>SatinUIClass</name>
    <message>
        <source>Angle</source>
        <translation>Угол</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Режим наложения</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>&lt;b&gt;&lt;font color=&quot;#18115A&quot;&gt;Цвет&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Щёлкните образец, чтобы выбрать цвет.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Смещение</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Инвертировать</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Satin</source>
        <translation>Глянец</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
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
        <translation>Серый</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Красный</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Зелёный</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Синий</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Голубой</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Пурпурный</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Жёлтый</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Чёрный</translation>
    </message>
</context>
</TS>
