// Translation files and the language switch, each figure beside its baseline in the same run:
//   load+save  a 10,000-message TS file (the program's own catalogue source, padded) read and
//              written back by the translation catalogue, against the toolkit's
//              `lconvert -i a.ts -o b.ts` on the same file (a whole process, start included);
//   switch     the interface language from English to French or back with 1,000 retranslating
//              widgets and both language choosers open, until every language-change event is
//              delivered, against the same switch with no window open;
//   collection a switch from English to the pseudo language (every text of the program behind a
//              marker, so that every text changes) or back, with the main window open on a
//              generated collection of 10,000 books (tarvisk_generate's, kept between runs), its
//              panel, views and tool bars shown, until the last language-change event is
//              delivered, against the same switch with no window open.
//   release    a padded TS file of 1,000, 10,000 and 50,000 messages read and released into a
//              compact compiled catalogue by the program, against `lrelease -compress` on the
//              same file (a whole process, start included);
//   look-ups   every message of the 10,000-message catalogue translated through a QTranslator
//              loaded from the program's file, against one loaded from lrelease's.
//   exchange   the export of a 10,000-message en/fr pair (both base names) to a CSV file,
//              against `lconvert` reading and writing the English source; the import of that
//              file (merge, save, release and switch), against `lrelease -compress` of the
//              French source.
// Usage: bench_localization [rounds]
#include "applicationsettings.h"
#include "benchtiming.h"
#include "bwlocalization.h"
#include "bwlocalizationlanguagechooser.h"
#include "bwlocalizationlanguageschooser.h"
#include "csvtranslator.h"
#include "dbfactory.h"
#include "dialogseam.h"
#include "generatedcollection.h"
#include "mainwindow.h"
#include "pseudolanguage.h"
#include "translationcatalog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{

const int MessageCount = 10000;

// A label that retranslates itself and notes when it last did.
class Retranslating : public QLabel
{
public:
    explicit Retranslating(qint64 *last, QElapsedTimer *clock, QWidget *parent)
        : QLabel(parent), m_last(last), m_clock(clock)
    {
        retranslate();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::LanguageChange) {
            retranslate();
            *m_last = m_clock->nsecsElapsed();
        }
    }

private:
    void retranslate() { setText(QCoreApplication::translate("BwLocalizationLanguagesChooser", "Add a language...")); }
    qint64 *m_last;
    QElapsedTimer *m_clock;
};

// Notes when the last language-change event reached any object.
class LanguageChangeClock : public QObject
{
public:
    explicit LanguageChangeClock(QElapsedTimer *clock) : m_clock(clock) {}
    qint64 last = 0;
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange) {
            last = m_clock->nsecsElapsed();
            seen = true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer *m_clock;
};

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(120000) && process.exitCode() == 0;
}

// The catalogue source padded to the message count: its messages again under numbered contexts.
bool writePadded(const QString &reference, const QString &target, int count = MessageCount)
{
    TranslationCatalog source;
    if (!source.load(reference))
        return false;
    const QList<CatalogMessage> messages = source.messages();
    if (messages.isEmpty())
        return false;
    TranslationCatalog padded;
    padded.setLanguageCode(source.languageCode());
    for (int i = 0; i < count; ++i) {
        const CatalogMessage &m = messages.at(i % messages.size());
        const QByteArray copy = QByteArray::number(i / messages.size());
        padded.insert(CatalogMessage(m.context() + '_' + copy, m.sourceText(), m.comment(), m.translatorComment(),
                                     QStringLiteral("src/file%1.cpp").arg(i % 97), i % 500, m.translations(),
                                     m.isUtf8(), m.type(), m.isNumerus()));
    }
    return padded.save(target);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bench_localization"));
    // The program's settings (the spaces folder) of this run only.
    QTemporaryDir settingsFolder;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    DialogSeam::setMessageHandler([](const DialogSeam::MessageRequest &request) {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return QMessageBox::Ok;
    });
    DBFactory::registerDriver();
    const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 7;
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.ts"));
    const QString b = dir.filePath(QStringLiteral("b.ts"));
    const QString c = dir.filePath(QStringLiteral("c.ts"));
    const QString references = QStringLiteral(TARVISK_SOURCE_DIR "/datas/languages/references/");
    if (!writePadded(references + QStringLiteral("tarvisk_fr.ts"), a)) {
        std::fprintf(stderr, "could not write the padded file\n");
        return 1;
    }
    const QString lconvert = QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/lconvert");
    const std::vector<double> files =
        interleavedMediansMs({[&] {
                                  TranslationCatalog catalogue;
                                  if (!catalogue.load(a) || !catalogue.save(c))
                                      std::abort();
                              },
                              [&] {
                                  if (!run(lconvert, {QStringLiteral("-i"), a, QStringLiteral("-o"), b}))
                                      std::abort();
                              }},
                             rounds);

    // Releases of padded sources, ours against lrelease's, and look-ups in both results.
    const QString lrelease = QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease");
    struct ReleaseRow {
        int count;
        double ours;
        double theirs;
    };
    std::vector<ReleaseRow> releases;
    double lookupOurs = 0;
    double lookupTheirs = 0;
    for (const int count : {1000, 10000, 50000}) {
        const QString ts = dir.filePath(QStringLiteral("release%1.ts").arg(count));
        const QString ours = dir.filePath(QStringLiteral("ours%1.qm").arg(count));
        const QString theirs = dir.filePath(QStringLiteral("theirs%1.qm").arg(count));
        if (!writePadded(references + QStringLiteral("tarvisk_fr.ts"), ts, count))
            return 1;
        const std::vector<double> times =
            interleavedMediansMs({[&] {
                                      TranslationCatalog catalogue;
                                      if (!catalogue.load(ts) || !catalogue.release(ours, false, false, 1))
                                          std::abort();
                                  },
                                  [&] {
                                      if (!run(lrelease, {QStringLiteral("-silent"), QStringLiteral("-compress"), ts,
                                                          QStringLiteral("-qm"), theirs}))
                                          std::abort();
                                  }},
                                 rounds);
        releases.push_back({count, times[0], times[1]});
        if (count != MessageCount)
            continue;
        TranslationCatalog catalogue;
        if (!catalogue.load(ts))
            return 1;
        QList<QPair<QByteArray, QByteArray>> keys;
        for (const CatalogMessage &m : catalogue.messages())
            keys.append({m.context(), m.sourceText()});
        QTranslator ownTranslator;
        QTranslator lreleaseTranslator;
        if (!ownTranslator.load(ours) || !lreleaseTranslator.load(theirs))
            return 1;
        const auto lookAll = [&keys](const QTranslator &translator) {
            int found = 0;
            for (const auto &key : qAsConst(keys))
                found += translator.translate(key.first.constData(), key.second.constData()).isNull() ? 0 : 1;
            if (found == 0)
                std::abort();
        };
        const std::vector<double> lookups =
            interleavedMediansMs({[&] { lookAll(ownTranslator); }, [&] { lookAll(lreleaseTranslator); }}, rounds);
        lookupOurs = lookups[0];
        lookupTheirs = lookups[1];
    }

    // The exchange of a padded pair through the preferences' translator.
    double exported = 0;
    double exportBaseline = 0;
    double imported = 0;
    double importBaseline = 0;
    {
        const QString shipped = dir.filePath(QStringLiteral("exchange/references"));
        const QString own = dir.filePath(QStringLiteral("exchange/own"));
        QDir().mkpath(shipped);
        QDir().mkpath(own);
        for (const char *code : {"en", "fr"}) {
            const QString name = QStringLiteral("tarvisk_%1.ts").arg(QLatin1String(code));
            if (!writePadded(references + name, shipped + QLatin1Char('/') + name) ||
                !TranslationCatalog().save(shipped +
                                           QStringLiteral("/tarvisk_dependencies_%1.ts").arg(QLatin1String(code))))
                return 1;
        }
        BwLocalization::setReferenceFolders({shipped, own});
        BwLocalization::setTranslationFolders({own});
        BwLocalization::setTranslationFileNames({QStringLiteral("tarvisk"), QStringLiteral("tarvisk_dependencies")});
        BwLocalization::setAvailableLanguages({QStringLiteral("en")});
        CSVTranslatorOptions options;
        options.translationsFolder = own;
        const QString csv = dir.filePath(
            QStringLiteral("exchange/%1")
                .arg(CSVTranslator(options).fileNamePattern().arg(QStringLiteral("en"), QStringLiteral("fr"))));
        const QString copy = dir.filePath(QStringLiteral("exchange/copy.ts"));
        const QString qm = dir.filePath(QStringLiteral("exchange/baseline.qm"));
        const std::vector<double> exports = interleavedMediansMs(
            {[&] {
                 CSVTranslator translator(options);
                 if (!translator.exportTranslations(csv, QStringLiteral("en"), QStringLiteral("fr")))
                     std::abort();
             },
             [&] {
                 if (!run(lconvert, {QStringLiteral("-i"), shipped + QStringLiteral("/tarvisk_en.ts"),
                                     QStringLiteral("-o"), copy}))
                     std::abort();
             }},
            rounds);
        exported = exports[0];
        exportBaseline = exports[1];
        const std::vector<double> imports = interleavedMediansMs(
            {[&] {
                 CSVTranslator translator(options);
                 if (!translator.importTranslations(csv, QString(), QString()))
                     std::abort();
             },
             [&] {
                 if (!run(lrelease, {QStringLiteral("-silent"), QStringLiteral("-compress"),
                                     shipped + QStringLiteral("/tarvisk_fr.ts"), QStringLiteral("-qm"), qm}))
                     std::abort();
             }},
            rounds);
        imported = imports[0];
        importBaseline = imports[1];
    }

    // Catalogues: the program's own sources, compiled by lrelease.
    for (const char *code : {"en", "fr"}) {
        const QString ts = references + QStringLiteral("tarvisk_%1.ts").arg(QLatin1String(code));
        const QString qm = dir.filePath(QStringLiteral("tarvisk_%1.qm").arg(QLatin1String(code)));
        if (!run(QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease"),
                 {QStringLiteral("-silent"), ts, QStringLiteral("-qm"), qm}))
            return 1;
    }
    BwLocalization::setAvailableLanguages({"en", "fr", PseudoLanguage::code()});
    BwLocalization::loadTranslators({dir.path(), QStringLiteral(PSEUDO_CATALOGUE_DIR)}, {"tarvisk"});
    BwLocalization::setCurrentLanguage(QStringLiteral("en"));

    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    // One switch, to French or back, until every language change posted has been delivered.
    bool french = false;
    const auto timedSwitch = [&] {
        const qint64 start = clock.nsecsElapsed();
        french = !french;
        BwLocalization::setCurrentLanguage(french ? QStringLiteral("fr") : QStringLiteral("en"));
        QCoreApplication::processEvents();
        return (clock.nsecsElapsed() - start) / 1e6;
    };
    const double bare = medianReportedMs(timedSwitch, rounds);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    for (int i = 0; i < 1000; ++i)
        layout->addWidget(new Retranslating(&last, &clock, &window));
    window.show();
    BwLocalizationLanguagesChooser pair;
    pair.setSourceLanguages({"en", "fr"});
    pair.setTargetLanguages({"pt", "es", "de", "it"});
    pair.show();
    BwLocalizationLanguageChooser single;
    single.show();
    QCoreApplication::processEvents();
    const double full = medianReportedMs(timedSwitch, rounds);

    pair.hide();
    single.hide();
    window.hide();

    // The main window on a collection: the switch until the last language change is delivered,
    // the events posted while retranslating included.
    const GeneratedCollection collection(10000, 20240611);
    if (!collection.make())
        return 1;
    ApplicationSettings::instance()->setSpacesFolderPath(collection.spacesFolder());
    double withCollection = -1;
    double bareCollection = -1;
    {
        MainWindow main;
        main.resize(1200, 800);
        main.show();
        if (!main.openCollection(GeneratedCollection::name(), true)) {
            std::fprintf(stderr, "could not open the collection\n");
            return 1;
        }
        QDeadlineTimer deadline(60000);
        const auto viewShown = [&main] {
            for (QAbstractItemView *view : main.findChildren<QAbstractItemView *>())
                if (view->isVisible() && view->model() && view->model()->rowCount() > 0)
                    return true;
            return false;
        };
        while (!viewShown() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!viewShown()) {
            std::fprintf(stderr, "no view shows the records\n");
            return 1;
        }
        BwLocalization::setCurrentLanguage(QStringLiteral("en"));
        QCoreApplication::processEvents();
        // Each switch must really retitle the window's menus, or the figure times nothing.
        const auto firstMenu = [&main] { return main.menuBar()->actions().value(0)->text(); };
        bool pseudo = false;
        const auto switchToPseudo = [&] {
            pseudo = !pseudo;
            BwLocalization::setCurrentLanguage(pseudo ? PseudoLanguage::code() : QStringLiteral("en"));
        };
        LanguageChangeClock changes(&clock);
        qApp->installEventFilter(&changes);
        const auto timedPseudoSwitch = [&] {
            const qint64 start = clock.nsecsElapsed();
            changes.last = start;
            switchToPseudo();
            do {
                changes.seen = false;
                QCoreApplication::processEvents();
            } while (changes.seen);
            return (changes.last - start) / 1e6;
        };
        withCollection = medianReportedMs(
            [&] {
                const double ms = timedPseudoSwitch();
                if (firstMenu().contains(PseudoLanguage::marker()) != pseudo) {
                    std::fprintf(stderr, "the main window did not follow the switch\n");
                    std::abort();
                }
                return ms;
            },
            rounds);
        qApp->removeEventFilter(&changes);
        main.hide();
        QCoreApplication::processEvents();
        // The same switch with the window hidden and nothing else open: what the registry alone costs.
        bareCollection = medianReportedMs(timedPseudoSwitch, rounds);
    }

    std::printf("Translation files and the language switch (medians of %d rounds)\n\n", rounds);
    std::printf("| measure | program (ms) | baseline (ms) | ratio | target |\n|---|---|---|---|---|\n");
    std::printf("| load + save of %d messages, against lconvert | %.1f | %.1f | %.2f | within 3x |\n", MessageCount,
                files[0], files[1], files[0] / files[1]);
    std::printf("| one switch (en <-> fr), 1,000 widgets and both choosers open, against none open | %.1f | %.2f | "
                "%s | under 150 ms |\n",
                full, bare, bare >= 0.05 ? qPrintable(QString::number(full / bare, 'f', 1)) : "-");
    std::printf("| one switch (en <-> pseudo), main window on 10,000 records (panel, views, tool bars), to the last "
                "language change, against the window hidden | %.1f | %.2f | %s | under 150 ms |\n",
                withCollection, bareCollection,
                bareCollection >= 0.05 ? qPrintable(QString::number(withCollection / bareCollection, 'f', 1)) : "-");
    for (const ReleaseRow &row : releases)
        std::printf(
            "| release of %d messages (compact), against lrelease -compress | %.1f | %.1f | %.2f | within 2x |\n",
            row.count, row.ours, row.theirs, row.ours / row.theirs);
    std::printf("| QTranslator look-ups of %d messages, our file against lrelease's | %.2f | %.2f | %.2f | within "
                "1.1x |\n",
                MessageCount, lookupOurs, lookupTheirs, lookupOurs / lookupTheirs);
    std::printf("| export of a %d-message en/fr pair to CSV, against lconvert of the English source | %.1f | %.1f | "
                "%.2f | under 2 s |\n",
                MessageCount, exported, exportBaseline, exported / exportBaseline);
    std::printf("| import of that file (merge, save, release, switch), against lrelease -compress of the French "
                "source | %.1f | %.1f | %.2f | under 2 s |\n",
                imported, importBaseline, imported / importBaseline);
    return 0;
}
