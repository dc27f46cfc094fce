<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>DocumentLoader</name>
    <message>
        <source>larger than %1, more than the document box can show at a usable speed</source>
        <translation>больше %1 — столько поле документа не покажет с приемлемой скоростью</translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation>Чтение %1...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Open document</source>
        <translation>Открыть документ</translation>
    </message>
    <message>
        <source>line %1 has %2 characters, more than the %3 the document box can show at a usable speed</source>
        <translation>в строке %1 символов: %2, больше %3 — столько поле документа не покажет с приемлемой скоростью</translation>
    </message>
    <message>
        <source>more than %1 lines, more than the document box can show at a usable speed</source>
        <translation>больше %1 строк — столько поле документа не покажет с приемлемой скоростью</translation>
    </message>
</context>
<context>
    <name>FontNameLine</name>
    <message>
        <source>Font name: </source>
        <translation>Шрифт: </translation>
    </message>
    <message>
        <source>%1 - cannot draw with it: %2</source>
        <translation>%1 — рисовать им нельзя: %2</translation>
    </message>
    <message>
        <source>The glyph strip of this font has problems:
%1</source>
        <translation>В полосе глифов этого шрифта есть ошибки:
%1</translation>
    </message>
    <message>
        <source>strip: 1 problem</source>
        <translation>полоса: одна ошибка</translation>
    </message>
    <message>
        <source>strip: %1 problems</source>
        <translation>полоса: ошибок — %1</translation>
    </message>
    <message>
        <source>Not in this font (%1): %2</source>
        <translation>Нет в этом шрифте (%1): %2</translation>
    </message>
    <message>
        <source>comma</source>
        <translation>запятая</translation>
    </message>
    <message>
        <source>1 character not in this font: %1</source>
        <translation>одного символа нет в шрифте: %1</translation>
    </message>
    <message>
        <source>%1 characters not in this font: %2</source>
        <translation>символов нет в шрифте — %1: %2</translation>
    </message>
</context>
<context>
    <name>SysInfoLauncher</name>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Сведения о системе сейчас недоступны</translation>
    </message>
</context>
<context>
    <name>glyphoria::TextFile</name>
    <message>
        <source>not a text file (it holds zero bytes)</source>
        <translation>не текстовый файл (в нём есть нулевые байты)</translation>
    </message>
    <message>
        <source>not a text file (it is a PNG picture)</source>
        <translation>не текстовый файл (это рисунок PNG)</translation>
    </message>
    <message>
        <source>not a text file (it is a GIF picture)</source>
        <translation>не текстовый файл (это рисунок GIF)</translation>
    </message>
    <message>
        <source>not a text file (it is a JPEG picture)</source>
        <translation>не текстовый файл (это рисунок JPEG)</translation>
    </message>
    <message>
        <source>not a text file (it is a program)</source>
        <translation>не текстовый файл (это программа)</translation>
    </message>
    <message>
        <source>not a text file (it is a BMP picture)</source>
        <translation>не текстовый файл (это рисунок BMP)</translation>
    </message>
</context>
<context>
    <name>glyphoria::about::frmAbout</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Application Title</source>
        <translation>Название программы</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>Glyphoria typesets plain text in hand-made bitmap fonts and turns it into pictures.</source>
        <translation>Glyphoria набирает простой текст рисованными растровыми шрифтами и превращает его в картинки.</translation>
    </message>
    <message>
        <source>Made by the Glyphoria team.</source>
        <translation>Создано командой Glyphoria.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>&amp;Сведения о системе...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>О программе %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Версия %1</translation>
    </message>
</context>
<context>
    <name>glyphoria::mainwindow::PictureBox</name>
    <message>
        <source>Copy picture</source>
        <translation>Копировать рисунок</translation>
    </message>
    <message>
        <source>Save picture...</source>
        <translation>Сохранить рисунок...</translation>
    </message>
</context>
<context>
    <name>glyphoria::mainwindow::frmMain</name>
    <message>
        <source>Glyphoria Library Demo</source>
        <translation>Glyphoria — демонстрация библиотеки</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Спр&amp;авка...</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Открыть...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Сохранить...</translation>
    </message>
    <message>
        <source>&amp;More &gt;&gt;</source>
        <translation>&amp;Больше &gt;&gt;</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Indents</source>
        <translation>&amp;Зазор</translation>
    </message>
    <message>
        <source>&amp;No Indents</source>
        <translation>Впло&amp;тную</translation>
    </message>
    <message>
        <source>L&amp;eft field:</source>
        <translation>С&amp;лева:</translation>
    </message>
    <message>
        <source>&amp;Upper field:</source>
        <translation>С&amp;верху:</translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation>Л&amp;упа:</translation>
    </message>
    <message>
        <source>&amp;Transparent</source>
        <translation>&amp;Прозрачный фон</translation>
    </message>
    <message>
        <source>Font name: Default</source>
        <translation>Шрифт: по умолчанию</translation>
    </message>
    <message>
        <source>black</source>
        <translation>чёрный</translation>
    </message>
    <message>
        <source>white</source>
        <translation>белый</translation>
    </message>
    <message>
        <source>red</source>
        <translation>красный</translation>
    </message>
    <message>
        <source>green</source>
        <translation>зелёный</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>синий</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>жёлтый</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>бирюзовый</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>пурпурный</translation>
    </message>
    <message>
        <source>grey</source>
        <translation>серый</translation>
    </message>
    <message>
        <source>Drop one text file from this computer to open it.</source>
        <translation>Чтобы открыть файл, перетащите сюда один текстовый файл с этого компьютера.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a text file: nothing was opened.</source>
        <translation>%1 — папка, а не текстовый файл: ничего не открыто.</translation>
    </message>
    <message>
        <source>%1 is a picture, not a text file: nothing was opened.</source>
        <translation>%1 — рисунок, а не текстовый файл: ничего не открыто.</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Документ</translation>
    </message>
    <message>
        <source>the text drawn in the picture below</source>
        <translation>текст, который нарисован на рисунке ниже</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Рисунок</translation>
    </message>
    <message>
        <source>the document in the current font; Ctrl+C copies it, its menu saves it</source>
        <translation>документ текущим шрифтом; Ctrl+C копирует его, его меню сохраняет</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Интервалы</translation>
    </message>
    <message>
        <source>line gap, comma, character gap; h is the font&apos;s height, w its width</source>
        <translation>интервал между строками, запятая, интервал между символами; h — высота шрифта, w — его ширина</translation>
    </message>
    <message>
        <source>Left field</source>
        <translation>Поле слева</translation>
    </message>
    <message>
        <source>the left margin in pixels</source>
        <translation>левое поле в пикселях</translation>
    </message>
    <message>
        <source>Upper field</source>
        <translation>Поле сверху</translation>
    </message>
    <message>
        <source>the upper margin in pixels</source>
        <translation>верхнее поле в пикселях</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>the program&apos;s version; closing it starts afresh</source>
        <translation>версия программы; после закрытия всё начинается заново</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>reads a text file into the document (Ctrl+O)</source>
        <translation>читает текстовый файл в документ (Ctrl+O)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>writes the picture to a BMP or PNG file (Ctrl+S)</source>
        <translation>записывает рисунок в файл BMP или PNG (Ctrl+S)</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>ends the program (Ctrl+Q)</source>
        <translation>завершает программу (Ctrl+Q)</translation>
    </message>
    <message>
        <source>Indents</source>
        <translation>Зазор</translation>
    </message>
    <message>
        <source>the gaps of the spacing box apply</source>
        <translation>действуют интервалы из поля интервалов</translation>
    </message>
    <message>
        <source>No Indents</source>
        <translation>Вплотную</translation>
    </message>
    <message>
        <source>characters and lines edge to edge</source>
        <translation>символы и строки вплотную друг к другу</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Прозрачный фон</translation>
    </message>
    <message>
        <source>background transparent in PNG files and on the clipboard; BMP files stay opaque</source>
        <translation>прозрачный фон в файлах PNG и в буфере обмена; файлы BMP остаются непрозрачными</translation>
    </message>
    <message>
        <source>Font %1 of %2: %3</source>
        <translation>Шрифт %1 из %2: %3</translation>
    </message>
    <message>
        <source>Foreground colour: %1</source>
        <translation>Цвет текста: %1</translation>
    </message>
    <message>
        <source>Background colour: %1</source>
        <translation>Цвет фона: %1</translation>
    </message>
    <message>
        <source>%1x</source>
        <translation>%1×</translation>
    </message>
    <message>
        <source>Zoom %1</source>
        <translation>Увеличение %1</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Меньше</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Больше</translation>
    </message>
    <message>
        <source>hides the settings</source>
        <translation>скрывает настройки</translation>
    </message>
    <message>
        <source>shows the settings</source>
        <translation>показывает настройки</translation>
    </message>
    <message>
        <source>&amp;Less &lt;&lt;</source>
        <translation>&amp;Меньше &lt;&lt;</translation>
    </message>
    <message>
        <source>The picture was not saved to %1: its font cannot be drawn.</source>
        <translation>Рисунок не сохранён в %1: его шрифтом нельзя рисовать.</translation>
    </message>
    <message>
        <source>The picture could not be saved to %1.</source>
        <translation>Не удалось сохранить рисунок в %1.</translation>
    </message>
    <message>
        <source>Open document</source>
        <translation>Открыть документ</translation>
    </message>
    <message>
        <source>The document %1 could not be opened.</source>
        <translation>Не удалось открыть документ %1.</translation>
    </message>
    <message>
        <source>The picture was not copied: its font cannot be drawn.</source>
        <translation>Рисунок не скопирован: его шрифтом нельзя рисовать.</translation>
    </message>
    <message>
        <source>Foreground colour</source>
        <translation>Цвет текста</translation>
    </message>
    <message>
        <source>Background colour</source>
        <translation>Цвет фона</translation>
    </message>
    <message>
        <source>Bitmap(*.bmp)|*.bmp|PNG image(*.png)|*.png</source>
        <translation>Рисунок BMP(*.bmp)|*.bmp|Рисунок PNG(*.png)|*.png</translation>
    </message>
    <message>
        <source>Text Files(*.txt)|*.txt|All files(*)|*</source>
        <translation>Текстовые файлы(*.txt)|*.txt|Все файлы(*)|*</translation>
    </message>
    <message>
        <source>&amp;Fit to text</source>
        <translation>По &amp;размеру текста</translation>
    </message>
    <message>
        <source>&amp;Proportional</source>
        <translation>Пропор&amp;циональный</translation>
    </message>
    <message>
        <source>The text runs past the picture: tick Fit to text to save all of it</source>
        <translation>Текст выходит за края рисунка: отметьте «По размеру текста», чтобы сохранить его целиком</translation>
    </message>
    <message>
        <source>Nothing to show: %1</source>
        <translation>Показывать нечего: %1</translation>
    </message>
    <message>
        <source>The whole picture, %1 x %2 pixels, is too large to show; Save writes all of it</source>
        <translation>Рисунок целиком, %1 × %2 пикселей, слишком велик для показа; «Сохранить» запишет его полностью</translation>
    </message>
    <message>
        <source>Fit to text</source>
        <translation>По размеру текста</translation>
    </message>
    <message>
        <source>the picture sized to the whole text; Save and Copy take all of it</source>
        <translation>рисунок по размеру всего текста; «Сохранить» и «Копировать» берут его целиком</translation>
    </message>
    <message>
        <source>Proportional</source>
        <translation>Пропорциональный</translation>
    </message>
    <message>
        <source>the font&apos;s own advances, offsets and kerning where it has them, else each character as wide as its ink; plus the character gap</source>
        <translation>собственные ширины, смещения и кернинг шрифта, если они у него есть, иначе каждый символ шириной по своему рисунку; плюс интервал между символами</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Сохранить рисунок</translation>
    </message>
</context>
</TS>
