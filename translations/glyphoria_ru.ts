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
    <name>glyphoria::Reason</name>
    <message>
        <source>Operation not permitted</source>
        <translation>Операция не позволена</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Нет такого файла или каталога</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Ошибка ввода-вывода</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>Нет такого устройства или адреса</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>Не удаётся выделить память</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Отказано в доступе</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Устройство или ресурс занято</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Файл существует</translation>
    </message>
    <message>
        <source>Invalid cross-device link</source>
        <translation>Недопустимая ссылка между устройствами</translation>
    </message>
    <message>
        <source>No such device</source>
        <translation>Нет такого устройства</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Это не каталог</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Это каталог</translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation>Недопустимый аргумент</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Слишком много открытых файлов</translation>
    </message>
    <message>
        <source>Too many open files in system</source>
        <translation>Слишком много открытых файлов в системе</translation>
    </message>
    <message>
        <source>Text file busy</source>
        <translation>Текстовый файл занят</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Файл слишком велик</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>На устройстве не осталось свободного места</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Файловая система доступна только для чтения</translation>
    </message>
    <message>
        <source>Too many links</source>
        <translation>Слишком много ссылок</translation>
    </message>
    <message>
        <source>Broken pipe</source>
        <translation>Обрыв канала</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Слишком длинное имя файла</translation>
    </message>
    <message>
        <source>Directory not empty</source>
        <translation>Каталог не пуст</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Слишком много уровней символических ссылок</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Превышена дисковая квота</translation>
    </message>
    <message>
        <source>Stale file handle</source>
        <translation>Устаревший дескриптор файла</translation>
    </message>
    <message>
        <source>Operation not supported</source>
        <translation>Операция не поддерживается</translation>
    </message>
    <message>
        <source>Interrupted system call</source>
        <translation>Системный вызов прерван</translation>
    </message>
    <message>
        <source>Value too large for defined data type</source>
        <translation>Значение слишком велико для этого типа данных</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <source>file not found</source>
        <translation>файл не найден</translation>
    </message>
    <message>
        <source>folder not found</source>
        <translation>папка не найдена</translation>
    </message>
    <message>
        <source>is a folder, not a file</source>
        <translation>это папка, а не файл</translation>
    </message>
    <message>
        <source>is not an ordinary file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <source>changed while it was opened</source>
        <translation>изменился, пока его открывали</translation>
    </message>
    <message>
        <source>reading cancelled</source>
        <translation>чтение отменено</translation>
    </message>
    <message>
        <source>larger than %1, too large to read</source>
        <translation>больше %1, слишком велик для чтения</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 КБ</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 байт</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number</source>
        <translation>«%1» — не число</translation>
    </message>
    <message>
        <source>%1 is outside the range -32768 to 32767</source>
        <translation>%1 вне диапазона от -32768 до 32767</translation>
    </message>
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
    <message>
        <source>its first %1 lines are longer than %2</source>
        <translation>его первые строки (%1) длиннее %2</translation>
    </message>
    <message>
        <source>a link in a shared folder that belongs to someone else; such links are followed only when they are yours or the folder owner&apos;s</source>
        <translation>ссылка в общей папке принадлежит другому пользователю; по таким ссылкам программа переходит, только если они ваши или владельца папки</translation>
    </message>
    <message>
        <source>not a regular file; files are written only as regular files</source>
        <translation>это не обычный файл; файлы записываются только как обычные файлы</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: not open</source>
        <translation>%1: не открыт</translation>
    </message>
    <message>
        <source>cannot make the folder</source>
        <translation>не удаётся создать папку</translation>
    </message>
    <message>
        <source>the file exists</source>
        <translation>файл уже существует</translation>
    </message>
    <message>
        <source>the name stands for another file than when writing began; nothing was replaced</source>
        <translation>имя указывает уже на другой файл, чем в начале записи; ничего не заменено</translation>
    </message>
    <message>
        <source>the name stands for another folder than when writing began; nothing was replaced</source>
        <translation>имя указывает уже на другую папку, чем в начале записи; ничего не заменено</translation>
    </message>
    <message>
        <source>exists</source>
        <translation>уже существует</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>это не папка</translation>
    </message>
    <message>
        <source>the glyphs with their outline and shadow, %1 x %2 pixels each, would take more than %3 pixels</source>
        <translation>глифы с обводкой и тенью, по %1 x %2 пикселей каждый, заняли бы больше %3 пикселей</translation>
    </message>
    <message>
        <source>%1 needs four whole numbers</source>
        <translation>%1 требует четырёх целых чисел</translation>
    </message>
    <message>
        <source>the box %1 x %2 at %3,%4 is outside 0 to %5 pixels</source>
        <translation>рамка %1 x %2 в точке %3,%4 выходит за пределы от 0 до %5 пикселей</translation>
    </message>
    <message>
        <source>DWIDTH needs a whole number from -%1 to %1</source>
        <translation>DWIDTH требует целого числа от -%1 до %1</translation>
    </message>
    <message>
        <source>the file ends inside the properties begun on line %1</source>
        <translation>файл кончается внутри свойств, начатых в строке %1</translation>
    </message>
    <message>
        <source>glyph %1 has %2 bitmap rows; its BBX says %3</source>
        <translation>у глифа %1 строк растра: %2, а его BBX указывает %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a bitmap row of %2 pixels</source>
        <translation>«%1» — не строка растра из %2 пикселей</translation>
    </message>
    <message>
        <source>the file ends inside glyph %1 (begun on line %2)</source>
        <translation>файл кончается внутри глифа %1 (начатого в строке %2)</translation>
    </message>
    <message>
        <source>a glyph before FONTBOUNDINGBOX</source>
        <translation>глиф до FONTBOUNDINGBOX</translation>
    </message>
    <message>
        <source>more than %1 glyphs</source>
        <translation>больше %1 глифов</translation>
    </message>
    <message>
        <source>ENCODING needs a whole number</source>
        <translation>ENCODING требует целого числа</translation>
    </message>
    <message>
        <source>glyph %1 has no BITMAP</source>
        <translation>у глифа %1 нет BITMAP</translation>
    </message>
    <message>
        <source>not a BDF font: it does not start with STARTFONT</source>
        <translation>это не шрифт BDF: он не начинается с STARTFONT</translation>
    </message>
    <message>
        <source>the font has no FONTBOUNDINGBOX</source>
        <translation>у шрифта нет FONTBOUNDINGBOX</translation>
    </message>
    <message>
        <source>the file ends before ENDFONT</source>
        <translation>файл кончается до ENDFONT</translation>
    </message>
    <message>
        <source>the glyphs make a cell of %1 x %2 pixels</source>
        <translation>глифы дают ячейку %1 x %2 пикселей</translation>
    </message>
    <message>
        <source>more glyphs of %1 x %2 than one font can hold</source>
        <translation>глифов %1 x %2 больше, чем вмещает один шрифт</translation>
    </message>
    <message>
        <source>%1 has no %2</source>
        <translation>в %1 нет %2</translation>
    </message>
    <message>
        <source>%1=%2 is not a whole number from %3 to %4</source>
        <translation>%1=%2 — не целое число от %3 до %4</translation>
    </message>
    <message>
        <source>more than %1 chars</source>
        <translation>больше %1 записей char</translation>
    </message>
    <message>
        <source>the page file &quot;%1&quot; lies outside the font&apos;s folder</source>
        <translation>файл страницы «%1» лежит вне папки шрифта</translation>
    </message>
    <message>
        <source>the pages decode to more than %1 together</source>
        <translation>страницы вместе раскрываются больше чем в %1</translation>
    </message>
    <message>
        <source>page %1: %2: %3</source>
        <translation>страница %1: %2: %3</translation>
    </message>
    <message>
        <source>char %1 is on page %2, which no page line names</source>
        <translation>char %1 лежит на странице %2, которую не называет ни одна строка page</translation>
    </message>
    <message>
        <source>char %1&apos;s box %2,%3 %4 x %5 lies outside page %6 (%7 x %8)</source>
        <translation>рамка char %1 (%2,%3, %4 x %5) выходит за пределы страницы %6 (%7 x %8)</translation>
    </message>
    <message>
        <source>no common line with lineHeight</source>
        <translation>нет строки common с lineHeight</translation>
    </message>
    <message>
        <source>a glyph is larger than a page of %1 x %1 pixels</source>
        <translation>глиф больше страницы %1 x %1 пикселей</translation>
    </message>
    <message>
        <source>the character set &quot;%1-%2&quot; is not known</source>
        <translation>набор символов «%1-%2» неизвестен</translation>
    </message>
    <message>
        <source>the name is empty</source>
        <translation>имя пусто</translation>
    </message>
    <message>
        <source>names starting with &quot;.&quot; or &quot;_&quot; are not listed</source>
        <translation>имена, начинающиеся с «.» или «_», не показываются в списке</translation>
    </message>
    <message>
        <source>the name starts or ends with a blank</source>
        <translation>имя начинается или кончается пробелом</translation>
    </message>
    <message>
        <source>the name holds a path separator or a control character</source>
        <translation>в имени есть разделитель пути или управляющий символ</translation>
    </message>
    <message>
        <source>the name is longer than %1 bytes in UTF-8</source>
        <translation>имя длиннее %1 байт в UTF-8</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation>«%1»: %2</translation>
    </message>
    <message>
        <source>the font has no glyphs</source>
        <translation>в шрифте нет глифов</translation>
    </message>
    <message>
        <source>%1 glyphs of %2 x %3 do not fit in a glyph strip of at most %4 x %4 pixels and %5 MB</source>
        <translation>глифы (%1 шт., %2 x %3) не помещаются в полосу глифов не больше %4 x %4 пикселей и %5 МБ</translation>
    </message>
    <message>
        <source>a font of that name exists</source>
        <translation>шрифт с таким именем уже есть</translation>
    </message>
    <message>
        <source>a binary BMFont file; only the text form is read</source>
        <translation>двоичный файл BMFont; читается только текстовый вид</translation>
    </message>
    <message>
        <source>not a BDF, PSF or BMFont text font</source>
        <translation>это не шрифт BDF, PSF или текстовый BMFont</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>строка %1: %2</translation>
    </message>
    <message>
        <source>offset %1: %2</source>
        <translation>смещение %1: %2</translation>
    </message>
    <message>
        <source>cannot start inflating</source>
        <translation>не удаётся начать распаковку</translation>
    </message>
    <message>
        <source>inflates to more than %1 MB</source>
        <translation>распаковывается больше чем в %1 МБ</translation>
    </message>
    <message>
        <source>the gzip stream is cut short</source>
        <translation>поток gzip оборван</translation>
    </message>
    <message>
        <source>the gzip stream is damaged</source>
        <translation>поток gzip повреждён</translation>
    </message>
    <message>
        <source>decodes to more than %1</source>
        <translation>раскрывается больше чем в %1</translation>
    </message>
    <message>
        <source>too large to convert in memory</source>
        <translation>слишком велик для преобразования в памяти</translation>
    </message>
    <message>
        <source>glyphs of %1 x %2 pixels</source>
        <translation>глифы %1 x %2 пикселей</translation>
    </message>
    <message>
        <source>%1 bytes a glyph cannot hold %2 x %3 pixels</source>
        <translation>%1 байт на глиф не вмещают %2 x %3 пикселей</translation>
    </message>
    <message>
        <source>the header is cut short</source>
        <translation>заголовок оборван</translation>
    </message>
    <message>
        <source>a header size of %1 bytes</source>
        <translation>размер заголовка %1 байт</translation>
    </message>
    <message>
        <source>the header promises %1 glyphs of %2 bytes; the file holds %3 bytes after its header</source>
        <translation>заголовок обещает глифы (%1 шт.) по %2 байт; в файле после заголовка %3 байт</translation>
    </message>
    <message>
        <source>the Unicode table ends in the entry of glyph %1</source>
        <translation>таблица Unicode кончается на записи глифа %1</translation>
    </message>
    <message>
        <source>malformed UTF-8 in the Unicode table</source>
        <translation>неверный UTF-8 в таблице Unicode</translation>
    </message>
    <message>
        <source>more glyphs than one font can hold</source>
        <translation>глифов больше, чем вмещает один шрифт</translation>
    </message>
    <message>
        <source>the picture (%1 x %2) is smaller than one cell of %3 x %4 at %5,%6</source>
        <translation>рисунок (%1 x %2) меньше одной ячейки %3 x %4 в точке %5,%6</translation>
    </message>
    <message>
        <source>more cells than one font can hold</source>
        <translation>ячеек больше, чем вмещает один шрифт</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1, строка %2: %3</translation>
    </message>
    <message>
        <source>the file ends before this line</source>
        <translation>файл кончается до этой строки</translation>
    </message>
    <message>
        <source>the line is shorter than its %1-character label</source>
        <translation>строка короче своей метки из %1 символов</translation>
    </message>
    <message>
        <source>no comma between width and height in &quot;%1&quot;</source>
        <translation>в «%1» нет запятой между шириной и высотой</translation>
    </message>
    <message>
        <source>width</source>
        <translation>ширина</translation>
    </message>
    <message>
        <source>height</source>
        <translation>высота</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither %2 nor %3</source>
        <translation>«%1» — ни %2, ни %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds fewer than three numbers (red, green, blue)</source>
        <translation>в «%1» меньше трёх чисел (красный, зелёный, синий)</translation>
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
        <source>%1: %2 is outside the range 0 to 255</source>
        <translation>%1: %2 вне диапазона от 0 до 255</translation>
    </message>
    <message>
        <source>cells a row</source>
        <translation>ячеек в ряду</translation>
    </message>
    <message>
        <source>cells a row: %1 is not a positive number</source>
        <translation>ячеек в ряду: %1 — не положительное число</translation>
    </message>
    <message>
        <source>No fonts in Fonts directory or file(s) is(are) corrupted</source>
        <translation>В папке шрифтов нет шрифтов, или файл(ы) повреждён(ы)</translation>
    </message>
    <message>
        <source>%1 holds %2 fonts; at most %3 can be loaded</source>
        <translation>в %1 шрифтов: %2; загрузить можно не больше %3</translation>
    </message>
    <message>
        <source>%1 hold %2 fonts; at most %3 can be loaded</source>
        <translation>в %1 шрифтов: %2; загрузить можно не больше %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no entry of a shape file</source>
        <translation>«%1» — не запись файла формы шрифта</translation>
    </message>
    <message>
        <source>expected %1</source>
        <translation>ожидается: %1</translation>
    </message>
    <message>
        <source>one number</source>
        <translation>одно число</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither one character nor U+ and a code point</source>
        <translation>«%1» — ни один символ, ни U+ с кодом символа</translation>
    </message>
    <message>
        <source>one character</source>
        <translation>один символ</translation>
    </message>
    <message>
        <source>a character, its advance and its offsets x and y</source>
        <translation>символ, его шаг и смещения по x и y</translation>
    </message>
    <message>
        <source>an offset x needs its offset y</source>
        <translation>к смещению по x нужно смещение по y</translation>
    </message>
    <message>
        <source>the common glyph needs its advance and offsets x and y</source>
        <translation>общему глифу нужны шаг и смещения по x и y</translation>
    </message>
    <message>
        <source>two characters and an amount in pixels</source>
        <translation>два символа и величина в пикселях</translation>
    </message>
    <message>
        <source>a character and those drawn with its glyph</source>
        <translation>символ и те, что рисуются его глифом</translation>
    </message>
    <message>
        <source>a wrap width is 0 (none), a number of pixels or &quot;%1&quot;</source>
        <translation>ширина переноса — 0 (без переноса), число пикселей или «%1»</translation>
    </message>
    <message>
        <source>%1 is from %2 to %3, not %4</source>
        <translation>%1 — от %2 до %3, а не %4</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a colour (RRGGBB, #RRGGBB, #RGB or a colour name)</source>
        <translation>«%1» — не цвет (RRGGBB, #RRGGBB, #RGB или название цвета)</translation>
    </message>
    <message>
        <source>an outline is COLOUR[,WIDTH][,4|8]</source>
        <translation>контур задаётся как ЦВЕТ[,ШИРИНА][,4|8]</translation>
    </message>
    <message>
        <source>the outline&apos;s width</source>
        <translation>ширина контура</translation>
    </message>
    <message>
        <source>the outline grows through 4 or 8 neighbours, not &quot;%1&quot;</source>
        <translation>контур растёт через 4 или 8 соседей, а не «%1»</translation>
    </message>
    <message>
        <source>a shadow is COLOUR,DX,DY</source>
        <translation>тень задаётся как ЦВЕТ,DX,DY</translation>
    </message>
    <message>
        <source>the shadow&apos;s DX</source>
        <translation>DX тени</translation>
    </message>
    <message>
        <source>the shadow&apos;s DY</source>
        <translation>DY тени</translation>
    </message>
    <message>
        <source>spacing &quot;%1&quot; has no comma: write the line gap, a comma and the character gap, for example &quot;h,1&quot;</source>
        <translation>в промежутке «%1» нет запятой: напишите промежуток между строками, запятую и промежуток между символами, например «h,1»</translation>
    </message>
    <message>
        <source>line gap</source>
        <translation>промежуток между строками</translation>
    </message>
    <message>
        <source>character gap</source>
        <translation>промежуток между символами</translation>
    </message>
    <message>
        <source>not a readable picture (Unable to read image data)</source>
        <translation>рисунок не читается (не удаётся прочитать данные рисунка)</translation>
    </message>
    <message>
        <source>a BMP file has 1, 4, 8 or 24 bits a pixel, not %1</source>
        <translation>в файле BMP 1, 4, 8 или 24 бита на пиксель, а не %1</translation>
    </message>
    <message>
        <source>the picture can hold %1 colours, more than the %3 of a %2-bit BMP palette</source>
        <translation>в рисунке может быть цветов: %1 — больше, чем %3 в палитре BMP на %2 бит</translation>
    </message>
    <message>
        <source>not enough memory to draw the picture</source>
        <translation>не хватает памяти, чтобы нарисовать рисунок</translation>
    </message>
    <message>
        <source>not a usable picture: %1</source>
        <translation>рисунок непригоден: %1</translation>
    </message>
    <message>
        <source>%1 bits per pixel is not a BMP pixel size</source>
        <translation>%1 бит на пиксель — не размер пикселя BMP</translation>
    </message>
    <message>
        <source>the file is %1 bytes long, but its header says %2 (%3 bytes)</source>
        <translation>длина файла %1 байт, а его заголовок указывает %2 (%3 байт)</translation>
    </message>
    <message>
        <source>the file size</source>
        <translation>размер файла</translation>
    </message>
    <message>
        <source>its pixel data would start at byte %1, inside the header</source>
        <translation>его пиксели начинались бы с байта %1, внутри заголовка</translation>
    </message>
    <message>
        <source>the pixel data start past its end</source>
        <translation>пиксели начинаются за его концом</translation>
    </message>
    <message>
        <source>a palette of %1 colours</source>
        <translation>палитру из %1 цветов</translation>
    </message>
    <message>
        <source>the size of the pixel data</source>
        <translation>размер пикселей</translation>
    </message>
    <message>
        <source>%1 x %2 pixels of %3 bits</source>
        <translation>%1 x %2 пикселей по %3 бит</translation>
    </message>
    <message>
        <source>its header gives it %1 x %2 pixels</source>
        <translation>его заголовок даёт ему %1 x %2 пикселей</translation>
    </message>
    <message>
        <source>the picture is too large: %1 x %2 pixels (at most %3 a side and %4 MB of pixels)</source>
        <translation>рисунок слишком велик: %1 x %2 пикселей (не больше %3 по стороне и %4 МБ пикселей)</translation>
    </message>
    <message>
        <source>the file ends inside its header (%1 bytes)</source>
        <translation>файл кончается внутри своего заголовка (%1 байт)</translation>
    </message>
    <message>
        <source>its header size %1 is not one of a BMP file</source>
        <translation>размер его заголовка %1 не бывает у файла BMP</translation>
    </message>
    <message>
        <source>it is no BMP, PNG or GIF picture</source>
        <translation>это не рисунок BMP, PNG или GIF</translation>
    </message>
    <message>
        <source>not a usable picture: it is no BMP, PNG or GIF picture</source>
        <translation>рисунок непригоден: это не рисунок BMP, PNG или GIF</translation>
    </message>
    <message>
        <source>too large to hold in memory</source>
        <translation>слишком велик, чтобы держать его в памяти</translation>
    </message>
    <message>
        <source>a PNG file cannot hold a picture of %1 x %2 pixels</source>
        <translation>файл PNG не вмещает рисунок %1 x %2 пикселей</translation>
    </message>
    <message>
        <source>cannot write: %1</source>
        <translation>не удаётся записать: %1</translation>
    </message>
    <message>
        <source>cannot write the PNG file: %1</source>
        <translation>не удаётся записать файл PNG: %1</translation>
    </message>
    <message>
        <source>not enough memory for libpng</source>
        <translation>не хватает памяти для libpng</translation>
    </message>
    <message>
        <source>a piece after the last</source>
        <translation>кусок после последнего</translation>
    </message>
    <message>
        <source>%1 of the picture&apos;s %2 bytes of rows were made</source>
        <translation>сделано %1 из %2 байт строк рисунка</translation>
    </message>
    <message>
        <source>the picture would be %1 pixels wide, more than the %2 this program makes</source>
        <translation>ширина рисунка была бы %1 пикселей — больше %2, которые делает эта программа</translation>
    </message>
    <message>
        <source>not enough memory for a band of %1 x %2 pixels</source>
        <translation>не хватает памяти для полосы %1 x %2 пикселей</translation>
    </message>
    <message>
        <source>a BMP file cannot hold a picture of %1 x %2 pixels</source>
        <translation>файл BMP не вмещает рисунок %1 x %2 пикселей</translation>
    </message>
    <message>
        <source>the picture would be %1 x %2 pixels, more than the 4 GB (%3 bytes) a BMP file can hold</source>
        <translation>рисунок был бы %1 x %2 пикселей — больше 4 ГБ (%3 байт), которые вмещает файл BMP</translation>
    </message>
    <message>
        <source>more rows than the picture&apos;s %1</source>
        <translation>строк больше, чем %1 в рисунке</translation>
    </message>
    <message>
        <source>a pixel&apos;s colour is not in the picture&apos;s palette</source>
        <translation>цвета пикселя нет в палитре рисунка</translation>
    </message>
    <message>
        <source>%1 of the picture&apos;s %2 rows were made</source>
        <translation>сделано %1 из %2 строк рисунка</translation>
    </message>
    <message>
        <source>%1 (cell %2)</source>
        <translation>%1 (ячейка %2)</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, and %2 more</source>
        <translation>%1 и ещё %2</translation>
    </message>
    <message>
        <source>the strip cannot be read: %1</source>
        <translation>полоса не читается: %1</translation>
    </message>
    <message>
        <source>the strip cannot be read: %1: %2</source>
        <translation>полоса не читается: %1: %2</translation>
    </message>
    <message>
        <source>the character set is empty</source>
        <translation>набор символов пуст</translation>
    </message>
    <message>
        <source>characters listed twice, their later cells never drawn: %1</source>
        <translation>символы, указанные дважды (их поздние ячейки никогда не рисуются): %1</translation>
    </message>
    <message>
        <source>the cell size %1 x %2 draws nothing</source>
        <translation>ячейка размером %1 x %2 ничего не рисует</translation>
    </message>
    <message>
        <source>the strip is %1 pixels wide; %2 characters of width %3 need %4</source>
        <translation>ширина полосы %1 пикселей; символам (%2 шт.) шириной %3 нужно %4</translation>
    </message>
    <message>
        <source>the strip is %1 pixels high; cells of height %2 need %3</source>
        <translation>высота полосы %1 пикселей; ячейкам высотой %2 нужно %3</translation>
    </message>
    <message>
        <source>separator columns not in the key colour, after %1</source>
        <translation>столбцы-разделители не ключевого цвета, после: %1</translation>
    </message>
    <message>
        <source>cells entirely in the key colour: %1</source>
        <translation>ячейки целиком ключевого цвета: %1</translation>
    </message>
    <message>
        <source>not enough memory for a picture of %1 x %2 pixels</source>
        <translation>не хватает памяти для рисунка %1 x %2 пикселей</translation>
    </message>
    <message>
        <source>the picture would be %1 x %2 pixels, more than %3 bytes</source>
        <translation>рисунок был бы %1 x %2 пикселей — больше %3 байт</translation>
    </message>
    <message>
        <source>the margins leave no picture (%1 x %2 pixels)</source>
        <translation>поля не оставляют места для рисунка (%1 x %2 пикселей)</translation>
    </message>
    <message>
        <source>the font has no metrics to place a cell against</source>
        <translation>у шрифта нет метрик, по которым можно разместить ячейку</translation>
    </message>
    <message>
        <source>a cell of %1 x %2 holds no glyph</source>
        <translation>в ячейке %1 x %2 нет глифа</translation>
    </message>
    <message>
        <source>the tab size</source>
        <translation>шаг табуляции</translation>
    </message>
    <message>
        <source>%1 has %2 characters; kerning by the ink is worked out for fonts of at most %3</source>
        <translation>в %1 символов: %2; кернинг по рисунку рассчитывается для шрифтов не больше чем из %3</translation>
    </message>
    <message>
        <source>%1: the glyph strip could not be read</source>
        <translation>%1: не удалось прочитать полосу глифов</translation>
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
    <name>glyphoria::mainwindow::FontChooser</name>
    <message>
        <source>Fin&amp;d font:</source>
        <translation>&amp;Фильтр шрифтов:</translation>
    </message>
    <message>
        <source>part of a name</source>
        <translation>часть названия</translation>
    </message>
    <message>
        <source>Find font</source>
        <translation>Поиск шрифта</translation>
    </message>
    <message>
        <source>shows only the fonts whose names hold this text; Enter or Down goes to the list</source>
        <translation>показывает только шрифты, в названии которых есть этот текст; Enter или стрелка вниз переходит к списку</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Шрифты</translation>
    </message>
    <message>
        <source>each font drawn in itself; choosing one draws the document in it</source>
        <translation>каждый шрифт показан им самим; выбранным шрифтом рисуется документ</translation>
    </message>
    <message>
        <source>Gl&amp;yphs:</source>
        <translation>&amp;Глифы:</translation>
    </message>
    <message>
        <source>Characters of the font</source>
        <translation>Символы шрифта</translation>
    </message>
</context>
<context>
    <name>glyphoria::mainwindow::GlyphMap</name>
    <message>
        <source>%1; Enter or a click inserts it into the document</source>
        <translation>%1; Enter или щелчок вставляет его в документ</translation>
    </message>
</context>
<context>
    <name>glyphoria::mainwindow::GlyphMapModel</name>
    <message>
        <source>%1, cell %2 of %3 in the font</source>
        <translation>%1, ячейка %2 из %3 в шрифте</translation>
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
        <translation>Вписан %1x</translation>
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
        <translation>&amp;Ширина:</translation>
    </message>
    <message>
        <source>Ali&amp;gn:</source>
        <translation>Вырав&amp;н.:</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Влево</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>По центру</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Вправо</translation>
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
    <message>
        <source>Error #%1 during load. Font directory or file(s) maybe corrupted</source>
        <translation>Ошибка №%1 при загрузке. Папка шрифтов или файл(ы), возможно, повреждены</translation>
    </message>
    <message>
        <source>&amp;Fonts and characters</source>
        <translation>&amp;Шрифты и символы</translation>
    </message>
</context>
</TS>
