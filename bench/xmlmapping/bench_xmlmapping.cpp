// Writing and reading a record list of small records to and from a file, against a plain
// QDomDocument build and parse of the same element tree that turns every field into the same
// value text and back into its value (date, colour, list and rectangle included) as the mapping
// does. Each measurement runs in a child process so that its peak memory (ru_maxrss) is its own.
// Then the reading of a record file holding one 20 MiB attribute, against QDomDocument's parse
// of the same bytes and the streaming pass that once checked the nesting before it.
#include "benchtiming.h"
#include "generalutil.h"
#include "xmlobjectmapping.h"
#include "xmlobjectmappinglist.h"
#include "xmlobjectmappingregistry.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QXmlStreamReader>

#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

const int RecordCount = 10000;
const int Runs = 3;

class BenchItem : public XmlObjectMapping
{
    Q_OBJECT
public:
    void mapFields(XmlObjectMappingContext &ctx) override
    {
        mapString(ctx, "name", &name);
        mapString(ctx, "title", &title);
        mapInt(ctx, "number", &number);
        mapLongLong(ctx, "id", &id);
        mapDouble(ctx, "price", &price);
        mapBool(ctx, "visible", &visible);
        mapDateTime(ctx, "added", &added);
        mapColor(ctx, "color", &color);
        mapStringList(ctx, "tags", &tags);
        mapRect(ctx, "rect", &rect);
    }
    QString name, title;
    int number = 0;
    qint64 id = 0;
    double price = 0;
    bool visible = false;
    QDateTime added;
    QColor color;
    QStringList tags;
    QRect rect;
};
XML_OBJECT_MAPPING_REGISTER(BenchItem)

class BenchLayout : public XmlObjectMapping
{
public:
    void mapFields(XmlObjectMappingContext &ctx) override { mapList(ctx, "items", &items); }
    XmlObjectMappingList items;
};

void fill(BenchLayout *layout)
{
    for (int i = 0; i < RecordCount; ++i) {
        auto *item = new BenchItem;
        item->name = QStringLiteral("field_%1").arg(i);
        item->title = QStringLiteral("Title number %1 & more").arg(i);
        item->number = i;
        item->id = -Q_INT64_C(5000000000) - i;
        item->price = i * 1.25 + 0.1;
        item->visible = i % 2;
        item->added = QDateTime(QDate(2012, 3, 31), QTime(10, 0), Qt::UTC).addSecs(i);
        item->color = QColor(i % 256, 20, 30, 128);
        item->tags = QStringList{QStringLiteral("a b"), QStringLiteral("c"), QString::number(i)};
        item->rect = QRect(i, 2 * i, 300, 400);
        layout->items.append(item);
    }
}

// The same tree built directly: one element per record, one per field, same value texts.
QString plainDocument(const BenchLayout &layout)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><layout></layout>"));
    QDomElement items = document.createElement(QStringLiteral("items"));
    document.documentElement().appendChild(items);
    auto field = [&document](QDomElement &parent, const QString &key, const QString &text) {
        QDomElement e = document.createElement(key);
        e.setAttribute(QStringLiteral("val"), text);
        parent.appendChild(e);
    };
    for (XmlObjectMapping *record : layout.items.items) {
        auto *item = static_cast<BenchItem *>(record);
        QDomElement object = document.createElement(QStringLiteral("OBJECT"));
        object.setAttribute(QStringLiteral("class"), QStringLiteral("BenchItem"));
        items.appendChild(object);
        field(object, QStringLiteral("name"), item->name);
        field(object, QStringLiteral("title"), item->title);
        field(object, QStringLiteral("number"), QString::number(item->number));
        field(object, QStringLiteral("id"), QString::number(item->id));
        field(object, QStringLiteral("price"), QString::number(item->price, 'g', QLocale::FloatingPointShortest));
        field(object, QStringLiteral("visible"), item->visible ? QStringLiteral("true") : QStringLiteral("false"));
        field(object, QStringLiteral("added"), item->added.toString(Qt::ISODate));
        field(object, QStringLiteral("color"), QLatin1Char('#') + GeneralUtil::colorToString(item->color, true));
        QStringList tags;
        for (QString tag : item->tags)
            tags << tag.replace(QLatin1String("&"), QLatin1String("&amp;"))
                        .replace(QLatin1String(" "), QLatin1String("&nbsp;"));
        field(object, QStringLiteral("tags"), tags.join(QLatin1Char(' ')));
        field(object, QStringLiteral("rect"),
              QStringLiteral("(%1 %2 %3 %4)")
                  .arg(item->rect.left())
                  .arg(item->rect.top())
                  .arg(item->rect.width())
                  .arg(item->rect.height()));
    }
    return document.toString(4);
}

struct PlainItem {
    QString name, title;
    int number = 0;
    qint64 id = 0;
    double price = 0;
    bool visible = false;
    QDateTime added;
    QColor color;
    QStringList tags;
    QRect rect;
};

QVector<PlainItem> plainRead(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QDomDocument document;
    document.setContent(QString::fromUtf8(file.readAll()));
    QVector<PlainItem> items;
    const QDomElement list = document.documentElement().firstChildElement(QStringLiteral("items"));
    for (QDomElement o = list.firstChildElement(); !o.isNull(); o = o.nextSiblingElement()) {
        auto val = [&o](const char *key) {
            return o.firstChildElement(QString::fromLatin1(key)).attribute(QStringLiteral("val"));
        };
        PlainItem item;
        item.name = val("name");
        item.title = val("title");
        item.number = val("number").toInt();
        item.id = val("id").toLongLong();
        item.price = val("price").toDouble();
        item.visible = val("visible") == QLatin1String("true");
        item.added = QDateTime::fromString(val("added"), Qt::ISODate);
        item.color = GeneralUtil::colorFromString(val("color"));
        for (QString tag : val("tags").split(QLatin1Char(' '), Qt::SkipEmptyParts))
            item.tags << tag.replace(QLatin1String("&nbsp;"), QLatin1String(" "))
                             .replace(QLatin1String("&amp;"), QLatin1String("&"));
        const QString rect = val("rect");
        const QStringList sides = rect.mid(1, rect.size() - 2).split(QLatin1Char(' '));
        if (sides.size() == 4)
            item.rect = QRect(sides[0].toInt(), sides[1].toInt(), sides[2].toInt(), sides[3].toInt());
        items.append(item);
    }
    return items;
}

// Whether the baseline read every value the mapping wrote.
bool sameValues(const QVector<PlainItem> &plain, const BenchLayout &layout)
{
    if (plain.size() != layout.items.items.size())
        return false;
    for (int i = 0; i < plain.size(); ++i) {
        const PlainItem &p = plain.at(i);
        const auto *m = static_cast<const BenchItem *>(layout.items.items.at(i));
        if (p.name != m->name || p.title != m->title || p.number != m->number || p.id != m->id || p.price != m->price ||
            p.visible != m->visible || p.added != m->added || p.color != m->color || p.tags != m->tags ||
            p.rect != m->rect)
            return false;
    }
    return true;
}

bool saveText(const QString &path, const QString &text)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit();
}

struct Measure {
    double microsPerRecord = 0;
    long peakKb = 0;
};

// Runs the work in a child process; its time and its own peak resident size.
Measure measure(const std::function<void()> &work)
{
    Measure best{1e30, 0};
    for (int run = 0; run < Runs; ++run) {
        int fds[2];
        if (pipe(fds) != 0)
            return best;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            QElapsedTimer timer;
            timer.start();
            work();
            const qint64 ns = timer.nsecsElapsed();
            (void)!write(fds[1], &ns, sizeof ns);
            _exit(0);
        }
        close(fds[1]);
        qint64 ns = 0;
        (void)!read(fds[0], &ns, sizeof ns);
        close(fds[0]);
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        best.microsPerRecord = qMin(best.microsPerRecord, ns / 1000.0 / RecordCount);
        best.peakKb = qMax(best.peakKb, usage.ru_maxrss);
    }
    return best;
}

class TextRecord : public XmlObjectMapping
{
public:
    void mapFields(XmlObjectMappingContext &ctx) override { mapString(ctx, "text", &text); }
    QString text;
};

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The check a document went through before its DOM was built, as it was: a streaming pass
// counting the nesting, which cost more than the parse for a long value.
bool formerNestsTooDeep(const QString &xml)
{
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > XmlObjectMappingContext::maxDepth)
                return true;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

QString decodeUtf8(const QByteArray &bytes)
{
    QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull);
    return QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
}

bool largeAttribute(const QString &folder)
{
    const int rounds = 7;
    const int size = 20 * 1024 * 1024;
    const QString path = folder + QStringLiteral("/attribute.xml");
    TextRecord record;
    record.text = QString(size, QLatin1Char('x'));
    if (!record.saveToFile(path, QStringLiteral("record"), nullptr))
        return false;
    record.text.clear();
    if (!record.loadFromFile(path, QStringLiteral("record"), nullptr) || record.text.size() != size) {
        std::fprintf(stderr, "the record file with a long value does not read back\n");
        return false;
    }

    const std::vector<std::function<void()>> ways = {
        [&] {
            QDomDocument document;
            document.setContent(readBytes(path));
        },
        [&] {
            QDomDocument document;
            document.setContent(decodeUtf8(readBytes(path)), false);
        },
        [&] { formerNestsTooDeep(decodeUtf8(readBytes(path))); },
        [&] {
            const QString text = decodeUtf8(readBytes(path));
            QDomDocument document;
            if (!formerNestsTooDeep(text))
                document.setContent(text, false);
        },
        [&] {
            TextRecord read;
            read.loadFromFile(path, QStringLiteral("record"), nullptr);
        },
    };
    const char *names[] = {"QDomDocument::setContent of the bytes", "decoded, then setContent of the text",
                           "decoded, former streaming pass alone", "decoded, former streaming pass, then setContent",
                           "loadFromFile"};
    const std::vector<double> ms = interleavedMediansMs(ways, rounds);
    std::printf("\nOne record file with a %d MiB attribute (%lld bytes), medians of %d interleaved rounds\n\n",
                size / 1024 / 1024, QFileInfo(path).size(), rounds);
    std::printf("%-48s %10s %8s\n", "", "ms", "ratio");
    for (size_t way = 0; way < ways.size(); ++way)
        std::printf("%-48s %10.1f %8.2f%s\n", names[way], ms[way], ms[way] / ms[0], way == 0 ? "   baseline" : "");
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString mappedFile = dir.filePath(QStringLiteral("mapped.xml"));
    const QString plainFile = dir.filePath(QStringLiteral("plain.xml"));

    BenchLayout layout;
    fill(&layout);
    if (!layout.saveToFile(mappedFile, QStringLiteral("layout"), nullptr) ||
        !saveText(plainFile, plainDocument(layout)))
        return 1;

    if (!sameValues(plainRead(plainFile), layout) || !sameValues(plainRead(mappedFile), layout)) {
        std::fprintf(stderr, "the plain DOM baseline does not read the values the mapping wrote\n");
        return 1;
    }

    const Measure idle = measure([] {});
    const Measure mappedWrite = measure([&] { layout.saveToFile(mappedFile, QStringLiteral("layout"), nullptr); });
    const Measure plainWrite = measure([&] { saveText(plainFile, plainDocument(layout)); });
    const Measure mappedRead = measure([&] {
        BenchLayout read;
        read.loadFromFile(mappedFile, QStringLiteral("layout"), nullptr);
    });
    const Measure plainRead_ = measure([&] { plainRead(plainFile); });

    std::printf("%d records of 10 fields, best of %d runs; peak memory above an idle child (%ld KB)\n\n", RecordCount,
                Runs, idle.peakKb);
    std::printf("%-8s %16s %16s %8s %14s %14s\n", "phase", "mapping us/rec", "plain DOM us/rec", "ratio", "mapping KB",
                "plain DOM KB");
    auto row = [&idle](const char *phase, const Measure &mapped, const Measure &plain) {
        std::printf("%-8s %16.2f %16.2f %8.2f %14ld %14ld\n", phase, mapped.microsPerRecord, plain.microsPerRecord,
                    mapped.microsPerRecord / plain.microsPerRecord, mapped.peakKb - idle.peakKb,
                    plain.peakKb - idle.peakKb);
    };
    row("write", mappedWrite, plainWrite);
    row("read", mappedRead, plainRead_);
    std::printf("\nfile size: mapping %lld bytes, plain DOM %lld bytes\n", QFileInfo(mappedFile).size(),
                QFileInfo(plainFile).size());
    return largeAttribute(dir.path()) ? 0 : 1;
}

#include "bench_xmlmapping.moc"
