<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>DialogQuestions</name>
    <message>
        <source>Unsaved changes</source>
        <translation>Несохранённые изменения</translation>
    </message>
    <message>
        <source>The font %1 has changes that are not saved.</source>
        <translation>В шрифте %1 есть несохранённые изменения.</translation>
    </message>
    <message>
        <source>New font</source>
        <translation>Новый шрифт</translation>
    </message>
    <message>
        <source>FNT: one colour, tinted when drawn</source>
        <translation>FNT: один цвет, окрашивается при выводе</translation>
    </message>
    <message>
        <source>PIC: pixels keep their colours</source>
        <translation>PIC: пиксели сохраняют свои цвета</translation>
    </message>
    <message>
        <source>ASCII</source>
        <translation>Латиница ASCII</translation>
    </message>
    <message>
        <source>Latin-1</source>
        <translation>Латиница-1 (Latin-1)</translation>
    </message>
    <message>
        <source>Cyrillic</source>
        <translation>Кириллица</translation>
    </message>
    <message>
        <source>The characters typed below</source>
        <translation>Символы, введённые ниже</translation>
    </message>
    <message>
        <source>Cell &amp;width:</source>
        <translation>&amp;Ширина ячейки:</translation>
    </message>
    <message>
        <source>Cell &amp;height:</source>
        <translation>&amp;Высота ячейки:</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>&amp;Вид:</translation>
    </message>
    <message>
        <source>&amp;Characters:</source>
        <translation>&amp;Символы:</translation>
    </message>
    <message>
        <source>&amp;Typed characters:</source>
        <translation>&amp;Введённые символы:</translation>
    </message>
    <message>
        <source>Font editor</source>
        <translation>Редактор шрифтов</translation>
    </message>
    <message>
        <source>Import a sheet</source>
        <translation>Импорт листа ячеек</translation>
    </message>
    <message>
        <source>&amp;Spacing across:</source>
        <translation>&amp;Промежуток по горизонтали:</translation>
    </message>
    <message>
        <source>Spacing &amp;down:</source>
        <translation>Промежуток по &amp;вертикали:</translation>
    </message>
    <message>
        <source>First cell from the &amp;left:</source>
        <translation>Первая ячейка от &amp;левого края:</translation>
    </message>
    <message>
        <source>First cell from the &amp;top:</source>
        <translation>Первая ячейка от &amp;верхнего края:</translation>
    </message>
    <message>
        <source>ASCII, from the space</source>
        <translation>ASCII, начиная с пробела</translation>
    </message>
    <message>
        <source>Code page 437</source>
        <translation>Кодовая страница 437</translation>
    </message>
</context>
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
    <name>glyphoria::fonteditor::FontEditor</name>
    <message>
        <source>New font</source>
        <translation>Новый шрифт</translation>
    </message>
    <message>
        <source>Characters of the font</source>
        <translation>Символы шрифта</translation>
    </message>
    <message>
        <source>Arrow keys move the pixel cursor, Space draws with the tool, Shift+Space in the second colour, Shift with an arrow shifts the glyph</source>
        <translation>Стрелки двигают курсор по пикселям, Пробел рисует инструментом, Shift+Пробел — вторым цветом, Shift со стрелкой сдвигает глиф</translation>
    </message>
    <message>
        <source>Preview text</source>
        <translation>Текст для просмотра</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>Save &amp;as…</source>
        <translation>Сохранить &amp;как…</translation>
    </message>
    <message>
        <source>&amp;New font…</source>
        <translation>&amp;Новый шрифт…</translation>
    </message>
    <message>
        <source>&amp;Import…</source>
        <translation>&amp;Импорт…</translation>
    </message>
    <message>
        <source>E&amp;xport…</source>
        <translation>Э&amp;кспорт…</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>Re&amp;do</source>
        <translation>&amp;Вернуть</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Инструменты</translation>
    </message>
    <message>
        <source>&amp;Pencil (P)</source>
        <translation>&amp;Карандаш (P)</translation>
    </message>
    <message>
        <source>&amp;Eraser (E)</source>
        <translation>&amp;Ластик (E)</translation>
    </message>
    <message>
        <source>&amp;Line (L)</source>
        <translation>&amp;Линия (L)</translation>
    </message>
    <message>
        <source>&amp;Rectangle (R)</source>
        <translation>&amp;Прямоугольник (R)</translation>
    </message>
    <message>
        <source>&amp;Fill (F)</source>
        <translation>&amp;Заливка (F)</translation>
    </message>
    <message>
        <source>&amp;Select and move (S)</source>
        <translation>&amp;Выделить и сдвинуть (S)</translation>
    </message>
    <message>
        <source>Flip &amp;horizontally (H)</source>
        <translation>Отразить по &amp;горизонтали (H)</translation>
    </message>
    <message>
        <source>Flip &amp;vertically (V)</source>
        <translation>Отразить по в&amp;ертикали (V)</translation>
    </message>
    <message>
        <source>&amp;Clear glyph</source>
        <translation>&amp;Очистить глиф</translation>
    </message>
    <message>
        <source>C&amp;olour…</source>
        <translation>&amp;Цвет…</translation>
    </message>
    <message>
        <source>Metrics</source>
        <translation>Метрики</translation>
    </message>
    <message>
        <source>A&amp;dvance:</source>
        <translation>&amp;Шаг:</translation>
    </message>
    <message>
        <source>Offset &amp;x:</source>
        <translation>Смещение по &amp;x:</translation>
    </message>
    <message>
        <source>Offset &amp;y (rows above the baseline):</source>
        <translation>Смещение по &amp;y (строк над базовой линией):</translation>
    </message>
    <message>
        <source>Font &amp;ascent:</source>
        <translation>&amp;Верхний выносной шрифта:</translation>
    </message>
    <message>
        <source>Font desce&amp;nt:</source>
        <translation>&amp;Нижний выносной шрифта:</translation>
    </message>
    <message>
        <source>Cell &amp;width:</source>
        <translation>&amp;Ширина ячейки:</translation>
    </message>
    <message>
        <source>Cell hei&amp;ght:</source>
        <translation>&amp;Высота ячейки:</translation>
    </message>
    <message>
        <source>Resi&amp;ze cells</source>
        <translation>&amp;Изменить размер ячеек</translation>
    </message>
    <message>
        <source>Characters</source>
        <translation>Символы</translation>
    </message>
    <message>
        <source>a character or U+XXXX</source>
        <translation>символ или U+XXXX</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>Символ</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Copy glyph to it</source>
        <translation>Скопировать в него глиф</translation>
    </message>
    <message>
        <source>Remove glyph</source>
        <translation>Удалить глиф</translation>
    </message>
    <message>
        <source>Move earlier</source>
        <translation>Сдвинуть раньше</translation>
    </message>
    <message>
        <source>Move later</source>
        <translation>Сдвинуть позже</translation>
    </message>
    <message>
        <source>Add the missing characters</source>
        <translation>Добавить недостающие символы</translation>
    </message>
    <message>
        <source>The font %1 cannot be edited: %2</source>
        <translation>Шрифт %1 нельзя править: %2</translation>
    </message>
    <message>
        <source>Glyph %1 of %2: %3 %4</source>
        <translation>Глиф %1 из %2: %3 %4</translation>
    </message>
    <message>
        <source>Glyph for %1</source>
        <translation>Глиф для %1</translation>
    </message>
    <message>
        <source>%1%2 – Glyphoria font editor</source>
        <translation>%1%2 — редактор шрифтов Glyphoria</translation>
    </message>
    <message>
        <source>The document also uses: %1</source>
        <translation>В документе есть ещё: %1</translation>
    </message>
    <message>
        <source>Spaces, line breaks and control characters have no glyph: the program draws them itself</source>
        <translation>У пробелов, переводов строки и управляющих символов нет глифа: программа рисует их сама</translation>
    </message>
    <message>
        <source>The font has that character already</source>
        <translation>Этот символ в шрифте уже есть</translation>
    </message>
    <message>
        <source>A glyph cannot be copied onto itself</source>
        <translation>Глиф нельзя скопировать сам в себя</translation>
    </message>
    <message>
        <source>Type one character, or its code as U+XXXX</source>
        <translation>Введите один символ или его код в виде U+XXXX</translation>
    </message>
    <message>
        <source>Type the character to copy the glyph to, or its code as U+XXXX</source>
        <translation>Введите символ, в который скопировать глиф, или его код в виде U+XXXX</translation>
    </message>
    <message>
        <source>A font keeps at least one glyph</source>
        <translation>В шрифте остаётся хотя бы один глиф</translation>
    </message>
    <message>
        <source>Ink colour</source>
        <translation>Цвет рисования</translation>
    </message>
    <message>
        <source>The font %1 could not be saved: %2</source>
        <translation>Не удалось сохранить шрифт %1: %2</translation>
    </message>
    <message>
        <source>%1 (edited)</source>
        <translation>%1 (правка)</translation>
    </message>
    <message>
        <source>Save font</source>
        <translation>Сохранить шрифт</translation>
    </message>
    <message>
        <source>The font is saved into your fonts folder, %1, under the name:</source>
        <translation>Шрифт сохраняется в вашу папку шрифтов, %1, под именем:</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot name a font: %2</source>
        <translation>«%1» не может быть именем шрифта: %2</translation>
    </message>
    <message>
        <source>A font needs at least one character that has a glyph</source>
        <translation>Шрифту нужен хотя бы один символ с глифом</translation>
    </message>
    <message>
        <source>Import a font</source>
        <translation>Импорт шрифта</translation>
    </message>
    <message>
        <source>Font files (*.bdf *.psf *.psfu *.psf.gz *.fnt)|*.bdf;*.psf;*.psfu;*.gz;*.fnt|All files (*.*)|*.*</source>
        <translation>Файлы шрифтов (*.bdf *.psf *.psfu *.psf.gz *.fnt)|*.bdf;*.psf;*.psfu;*.gz;*.fnt|Все файлы (*.*)|*.*</translation>
    </message>
    <message>
        <source>%1 could not be imported: %2</source>
        <translation>Не удалось импортировать %1: %2</translation>
    </message>
    <message>
        <source>Export the font</source>
        <translation>Экспорт шрифта</translation>
    </message>
    <message>
        <source>BDF font (*.bdf)|*.bdf|BMFont text and page (*.fnt)|*.fnt</source>
        <translation>Шрифт BDF (*.bdf)|*.bdf|Текст BMFont и страница (*.fnt)|*.fnt</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>Не удалось записать %1: %2</translation>
    </message>
    <message>
        <source>Exported to %1</source>
        <translation>Экспортировано в %1</translation>
    </message>
    <message>
        <source>Colours of the font</source>
        <translation>Цвета шрифта</translation>
    </message>
    <message>
        <source>Import s&amp;heet…</source>
        <translation>Импорт &amp;листа…</translation>
    </message>
    <message>
        <source>Import a sheet of cells</source>
        <translation>Импорт листа ячеек</translation>
    </message>
    <message>
        <source>Pictures (*.png *.bmp *.gif)|*.png;*.bmp;*.gif|All files (*.*)|*.*</source>
        <translation>Рисунки (*.png *.bmp *.gif)|*.png;*.bmp;*.gif|Все файлы (*.*)|*.*</translation>
    </message>
    <message>
        <source>no cell holds a glyph</source>
        <translation>ни в одной ячейке нет глифа</translation>
    </message>
    <message>
        <source>Your fonts folder holds a font named %1 already (%2); it is kept as it is. Save under another name.</source>
        <translation>В вашей папке шрифтов уже есть шрифт с именем %1 (%2); он остаётся как есть. Сохраните под другим именем.</translation>
    </message>
</context>
<context>
    <name>glyphoria::fonteditor::PixelGrid</name>
    <message>
        <source>No glyph</source>
        <translation>Нет глифа</translation>
    </message>
    <message>
        <source>background</source>
        <translation>фон</translation>
    </message>
    <message>
        <source>ink</source>
        <translation>рисунок</translation>
    </message>
    <message>
        <source>Pixel %1, %2: %3</source>
        <translation>Пиксель %1, %2: %3</translation>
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
    <name>glyphoria::mainwindow::ViewZoomLabel</name>
    <message>
        <source>View fit %1x</source>
        <translation>Вид: вписан, %1x</translation>
    </message>
    <message>
        <source>View %1x</source>
        <translation>Вид %1x</translation>
    </message>
    <message>
        <source>View zoom %1x, fitted to the box</source>
        <translation>Масштаб вида %1x, вписан в поле</translation>
    </message>
    <message>
        <source>View zoom %1x</source>
        <translation>Масштаб вида %1x</translation>
    </message>
    <message>
        <source>How large the picture is shown; Save and Copy keep the picture&apos;s own zoom. Ctrl+wheel or Ctrl++ and Ctrl+- change it, Ctrl+0 fits the picture in the box, Ctrl+1 shows its actual pixels.</source>
        <translation>Насколько крупно показан рисунок; сохранение и копирование берут собственный масштаб рисунка. Ctrl+колесо или Ctrl++ и Ctrl+- меняют его, Ctrl+0 вписывает рисунок в поле, Ctrl+1 показывает его настоящие пиксели.</translation>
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
        <source>&amp;Edit font…</source>
        <translation>&amp;Править шрифт…</translation>
    </message>
    <message>
        <source>&amp;New font…</source>
        <translation>&amp;Новый шрифт…</translation>
    </message>
    <message>
        <source>&amp;Wrap at:</source>
        <translation>&amp;Ширина строк:</translation>
    </message>
    <message>
        <source>Ali&amp;gn:</source>
        <translation>Выравнива&amp;ние:</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>По левому краю</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>По центру</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>По правому краю</translation>
    </message>
    <message>
        <source>Wrap at</source>
        <translation>Ширина строк</translation>
    </message>
    <message>
        <source>lines break at spaces to stay within this many pixels; 0: the text&apos;s own lines; picture: the picture&apos;s width</source>
        <translation>строки переносятся по пробелам, чтобы не быть шире стольких пикселей; 0 — строки текста как есть; picture — ширина рисунка</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Выравнивание</translation>
    </message>
    <message>
        <source>each line to the left, centred or to the right, within the wrap width</source>
        <translation>каждая строка по левому краю, по центру или по правому краю в пределах ширины строк</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Сохранить рисунок</translation>
    </message>
    <message>
        <source>%1 x %2 pixels, the document in the current font; Ctrl+C copies it, its menu saves it</source>
        <translation>%1 x %2 пикселей, документ текущим шрифтом; Ctrl+C копирует его, его меню сохраняет</translation>
    </message>
    <message>
        <source>&amp;Kerning</source>
        <translation>&amp;Кернинг</translation>
    </message>
    <message>
        <source>Contou&amp;r:</source>
        <translation>Обво&amp;дка:</translation>
    </message>
    <message>
        <source>S&amp;hadow:</source>
        <translation>Т&amp;ень:</translation>
    </message>
    <message>
        <source>Kerning</source>
        <translation>Кернинг</translation>
    </message>
    <message>
        <source>with Proportional, neighbouring characters brought together by their ink</source>
        <translation>при пропорциональном наборе соседние символы сближаются по своему рисунку</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Обводка</translation>
    </message>
    <message>
        <source>colour, width and 4 or 8 neighbours, such as black,1,8; empty: none</source>
        <translation>цвет, ширина и 4 или 8 соседей, например black,1,8; пусто — без обводки</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Тень</translation>
    </message>
    <message>
        <source>colour and offset right and down, such as gray,1,1; empty: none</source>
        <translation>цвет и сдвиг вправо и вниз, например gray,1,1; пусто — без тени</translation>
    </message>
    <message>
        <source>&amp;Canvas:</source>
        <translation>&amp;Холст:</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Холст</translation>
    </message>
    <message>
        <source>the picture&apos;s width x height before the zoom, such as 640x480; Fit to text sizes it to the text instead</source>
        <translation>ширина x высота рисунка до увеличения, например 640x480; «По размеру текста» задаёт размер по тексту</translation>
    </message>
    <message>
        <source>not a size WxH of at least 1x1, such as 640x480</source>
        <translation>это не размер ШxВ не меньше 1x1, например 640x480</translation>
    </message>
    <message>
        <source>%1 pixels is more than the window keeps (%2 MB); glyphoria-render --size makes larger pictures</source>
        <translation>%1 пикселей — больше, чем держит окно (%2 МБ); glyphoria-render --size делает рисунки крупнее</translation>
    </message>
    <message>
        <source>Ta&amp;b size:</source>
        <translation>Табуляц&amp;ия:</translation>
    </message>
    <message>
        <source>Tab size</source>
        <translation>Шаг табуляции</translation>
    </message>
    <message>
        <source>a tab advances to the next multiple of this many character cells, 1 to %1</source>
        <translation>табуляция переходит к следующему кратному этого числа знакомест, от 1 до %1</translation>
    </message>
</context>
</TS>
