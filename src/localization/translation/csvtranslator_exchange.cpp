// The export of the interface texts to an exchange file, and the import of a translated one
// into the user's translation files, their release and the switch to the imported language.

#include "csvtranslator.h"

#include "bwlocalization.h"
#include "debuglog.h"
#include "debugwidget.h"
#include "dialogseam.h"
#include "messagemodel.h"
#include "translator.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <memory>
#include <vector>

namespace
{

const QString separatorLine = QStringLiteral("--------------------------");

// The messages of a model by context name and source text, the first of equal ones: what
// MessageModel::findMessage answers, without a walk through the context per question.
class MessageLookup
{
public:
    // Holds plain pointers into the model, which keeps ownership, so a lookup must not outlive the
    // model or a load() into it, since that deletes the contexts. Messages added to the model by
    // another way than append() below are not found.
    explicit MessageLookup(MessageModel *model) : m_model(model)
    {
        for (MessageIterator it(model); it.current(); ++it)
            add(it.current());
    }

    MessageEntry *find(const MessageEntry *message) const
    {
        // Null when there is no such message. The message's comment is not part of the key, so two
        // messages that differ in it alone are answered with the same entry.
        return m_messages.value(key(message->context()->name(), message->sourceText()));
    }

    // A copy of the message, in the context of its name (made like the message's own when missing).
    MessageEntry *append(const MessageEntry *message, const CatalogMessage &record, const QString &translatorComment)
    {
        const ContextEntry *from = message->context();
        ContextEntry *context = m_contexts.value(from->name());
        if (!context) {
            // A new context goes to the end of the model and takes over the comment and the
            // context text. It is remembered at once, so further messages of that name join it.
            context = m_model->createContext(from->name(), from->comment(), from->contextText());
            m_contexts.insert(from->name(), context);
        }
        MessageEntry *copy =
            m_model->appendMessage(record, message->sourceText(), message->comment(), translatorComment, context);
        // Without this, a second message of the same key would be appended again instead of
        // finding this copy.
        add(copy);
        return copy;
    }

private:
    // The zero character keeps the two parts apart: context "ab" with text "c" and context "a"
    // with text "bc" would otherwise share the key "abc".
    static QString key(const QString &context, const QString &sourceText) { return context + QChar(0) + sourceText; }

    void add(MessageEntry *message)
    {
        if (!m_contexts.contains(message->context()->name()))
            m_contexts.insert(message->context()->name(), message->context());
        const QString k = key(message->context()->name(), message->sourceText());
        // insert() alone would replace the value, and the last of equal messages would win.
        if (!m_messages.contains(k))
            m_messages.insert(k, message);
    }

    MessageModel *m_model;
    QHash<QString, MessageEntry *> m_messages;
    QHash<QString, ContextEntry *> m_contexts;
};

bool isFinished(const MessageEntry *message)
{
    return message->record().type() == CatalogMessage::Finished;
}

bool isObsolete(const MessageEntry *message)
{
    return message->record().type() == CatalogMessage::Obsolete;
}

// Adds a block of three or four lines; a null translation leaves the last one out, as for comment
// conflicts. Each line fills a single marker, so a "%1" inside the described text stays as it is.
void describe(QStringList *lines, const MessageEntry *message, const QString *translation)
{
    lines->append(separatorLine);
    lines->append(QStringLiteral("Context: '%1'").arg(message->context()->name()));
    lines->append(QStringLiteral("Source Text: '%1'").arg(message->sourceText()));
    if (translation)
        lines->append(QStringLiteral("Translation: '%1'").arg(*translation));
}

// The message's record with another translator comment, its key texts' coding kept where the
// comment fits it.
CatalogMessage withTranslatorComment(const CatalogMessage &record, const QString &comment)
{
    if (comment.isEmpty() || QString::fromUtf8(record.translatorComment()) == comment)
        return record;
    // Latin-1 covers the characters up to 0xff: "é" fits, while "→" (0x2192) does not and forces
    // the record to UTF-8.
    bool latin1 = true;
    for (const QChar c : comment)
        latin1 = latin1 && c.unicode() <= 0xff;
    if (record.isUtf8() || !latin1) {
        // One flag tells the coding of the record's texts, so a Latin-1 record that turns to UTF-8
        // has its key texts recoded with it: the byte E9 for "é" becomes C3 A9. Null arrays stay
        // null, and bytes that are UTF-8 already are not coded twice.
        const auto utf8 = [&record](const QByteArray &bytes) {
            return record.isUtf8() || bytes.isNull() ? bytes : QString::fromLatin1(bytes).toUtf8();
        };
        return CatalogMessage(utf8(record.context()), utf8(record.sourceText()), utf8(record.comment()),
                              comment.toUtf8(), record.fileName(), record.lineNumber(), record.translations(), true,
                              record.type(), record.isNumerus());
    }
    return CatalogMessage(record.context(), record.sourceText(), record.comment(), comment.toLatin1(),
                          record.fileName(), record.lineNumber(), record.translations(), false, record.type(),
                          record.isNumerus());
}

// The markers a text's formatting fills in, sorted: "%1" to "%99" (with or without the locale's
// "L", both take the same argument, as QString::arg reads them) and "%n" or "%Ln" (the count
// QCoreApplication::translate puts in). A marker written twice counts twice.
QStringList placeholders(const QString &text)
{
    QStringList found;
    const int size = text.size();
    for (int at = text.indexOf(QLatin1Char('%')); at >= 0; at = text.indexOf(QLatin1Char('%'), at)) {
        int next = at + 1;
        if (next < size && text.at(next) == QLatin1Char('L'))
            ++next;
        // The search resumes right after the percent sign (and its "L"), because the character
        // there may be a percent sign itself: "%%1" yields "%1" from its second sign.
        at = next;
        if (next >= size)
            break;
        if (text.at(next) == QLatin1Char('n')) {
            found << QStringLiteral("%n");
            at = next + 1;
            continue;
        }
        int number = text.at(next).digitValue();
        if (number < 0)
            continue;
        at = next + 1;
        // At most two digits belong to a marker: "%123" is read as "%12" followed by a plain 3.
        if (at < size && text.at(at).digitValue() >= 0)
            number = number * 10 + text.at(at++).digitValue();
        // The first percent sign is literal, as no digit follows it; with number 7 the result is
        // "%7". Building the marker anew drops the "L", so "%L1" and "%1" compare equal.
        found << QStringLiteral("%%1").arg(number);
    }
    // A translation may reorder its markers: once sorted, "%2 of %1" and "%1 of %2" give equal
    // lists.
    found.sort();
    return found;
}

// Every form of the translation holds its source text's markers, in any order.
bool keepsPlaceholders(const MessageEntry *message)
{
    // Measured against the message's own source text, not against the source-language translation
    // that keys the row.
    const QStringList wanted = placeholders(message->sourceText());
    // An empty form counts as untranslated, not as a text that lost its markers.
    for (const QString &form : message->record().translations())
        if (!form.isEmpty() && placeholders(form) != wanted)
            return false;
    return true;
}

void information(QWidget *parent, const QString &text, const QString &informative = QString())
{
    DialogSeam::MessageRequest request;
    request.text = text;
    request.informativeText = informative;
    DialogSeam::message(parent, request);
}

} // namespace

// With existing false the answer is the user's own path, whether or not a file is there, which
// suits writing. With existing true it is a file that was found, the user's before the reference
// one, or an empty string when there is neither.
QString CSVTranslator::translationFilePath(const QString &baseName, const QString &code, bool existing) const
{
    const QString name = QStringLiteral("%1_%2.ts").arg(baseName, code);
    // Both values go in with one arg() call, which does not look for markers inside the inserted
    // texts, so a folder name holding "%2" stays intact.
    const QString own = QStringLiteral("%1/%2").arg(m_options.translationsFolder, name);
    if (!existing || QFileInfo::exists(own))
        return own;
    const QStringList references = BwLocalization::referenceFolders();
    // The first reference folder alone is looked into.
    if (!references.isEmpty()) {
        const QString reference = QDir(references.first()).filePath(name);
        if (QFileInfo::exists(reference))
            return reference;
    }
    return QString();
}

QString CSVTranslator::sourceFilePath(const QString &baseName, const QString &code) const
{
    const QString found = translationFilePath(baseName, code, true);
    // None: the one looked for first is named in the message.
    return found.isEmpty() ? translationFilePath(baseName, code, false) : found;
}

bool CSVTranslator::loadTranslation(MessageModel *model, const QString &path, bool errorBox, bool fill) const
{
    // An empty path stands for a file that was not found and is not passed to load().
    if (path.isEmpty() || !model->load(path)) {
        if (errorBox)
            DialogSeam::information(m_options.parentWidget, QString(),
                                    QStringLiteral("Can't load translation:\n%1").arg(path));
        return false;
    }
    // A message without a source-language translation goes by its source text. Export and import
    // both load the source this way, so the keys written to the file are found again when it is
    // read. The models filled here are not saved.
    if (fill)
        for (MessageIterator it(model); it.current(); ++it)
            if (it.current()->translation().isEmpty())
                it.current()->setTranslation(it.current()->sourceText());
    return true;
}

// Gives into the messages of from that it lacks, whatever their state. Where both have a message,
// a finished translation in into wins, and an unfinished one gives way to a finished one only.
void CSVTranslator::mergeFinishedTranslations(MessageModel *from, MessageModel *into)
{
    MessageLookup target(into);
    for (MessageIterator it(from); it.current(); ++it) {
        MessageEntry *message = it.current();
        MessageEntry *counterpart = target.find(message);
        if (!counterpart) {
            target.append(message, message->record(), message->translatorComment());
            continue;
        }
        if (!isFinished(counterpart) && isFinished(message)) {
            counterpart->setTranslation(message->translation());
            // setFinished() turns unfinished messages alone into finished ones, so an obsolete
            // counterpart takes the translation but stays obsolete.
            counterpart->setFinished(true);
            counterpart->setDanger(message->danger());
        }
    }
    // Entries were changed and appended without a row or data signal; the reset makes attached
    // views read the model anew.
    into->resetModel();
}

// A message without a counterpart in the reference ends up unfinished and without the danger mark.
// Obsolete messages keep their type, since setFinished() leaves it alone.
void CSVTranslator::copyMessageStates(MessageModel *model, MessageModel *reference)
{
    const MessageLookup lookup(reference);
    for (MessageIterator it(model); it.current(); ++it) {
        MessageEntry *message = it.current();
        const MessageEntry *counterpart = lookup.find(message);
        message->setFinished(counterpart && isFinished(counterpart));
        message->setDanger(counterpart && counterpart->danger());
    }
    model->resetModel();
}

// Groups the messages by their source-language translation: two messages that both read "Open"
// give one row with number 2. While a row's text is empty, a later message replaces its text and
// comment; after that both stay. Entries and statistics are added to, so one map can collect
// several base names.
void CSVTranslator::collectEntries(MessageModel *source, MessageModel *target, CSVTranslationEntries *entries,
                                   bool includeFinished)
{
    // Matches "42" and "-1" but not "4.2"; static, so the pattern is not built again per call.
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    CSVTranslatorStatistics &statistics = m_options.statistics;
    const MessageLookup lookup(target);
    for (MessageIterator it(source); it.current(); ++it) {
        const MessageEntry *message = it.current();
        if (isObsolete(message))
            continue;
        const QString key = message->translation();
        const QString trimmed = key.trimmed();
        // Numbers, rich text and texts with outer white space, such as " Save", are reported but
        // still exported.
        const bool doubtful = integer.match(trimmed).hasMatch() || trimmed.contains(QLatin1String("qrichtext")) ||
                              trimmed != key || trimmed.isEmpty();
        if (doubtful) {
            describe(&statistics.badEntries, message, &key);
            // An empty text cannot key a row, so the message is left out after its report.
            if (trimmed.isEmpty())
                continue;
        }
        QString translation;
        if (const MessageEntry *counterpart = lookup.find(message)) {
            // The export passes includeFinished as true, so rows already translated reach the file
            // as well and can be corrected there.
            if (isFinished(counterpart) && !includeFinished)
                continue;
            translation = counterpart->translation();
            // An accelerator lost in translation.
            if (doubtful || (key.contains(QLatin1Char('&')) && !translation.contains(QLatin1Char('&'))))
                describe(&statistics.badEntries, counterpart, &translation);
        }
        // operator[] makes the row on first sight; the QMap keeps the rows sorted by their
        // source-language text.
        CSVTranslationEntry &entry = (*entries)[key];
        if (entry.text.isEmpty()) {
            entry.text = translation;
            entry.comment = message->translatorComment();
            MessageModel::countWords(message->sourceText(), &statistics.words, &statistics.nonSpaceCharacters,
                                     &statistics.characters);
        } else if (entry.comment != message->translatorComment()) {
            // A row has room for one comment: the first stays, and the message with the other one
            // is listed.
            describe(&statistics.conflicts, message, nullptr);
        }
        ++entry.number;
    }
}

// The reverse of collectEntries(): each message looks up its source-language translation among the
// rows, so one row can reach several messages. The match is exact, case and white space included,
// and messages without a row stay untouched. The result tells whether a row met a message, even if
// no text changed.
bool CSVTranslator::applyEntries(MessageModel *source, MessageModel *target, const CSVTranslationEntries &entries,
                                 CSVTranslationEntries *placeholderMismatches)
{
    MessageLookup lookup(target);
    // Taken from the target's language, which the caller has to set before this call.
    const int pluralForms = numerusFormCount(target->language(), target->country());
    bool written = false;
    for (MessageIterator it(source); it.current(); ++it) {
        const MessageEntry *message = it.current();
        if (isObsolete(message))
            continue;
        const auto entry = entries.constFind(message->translation());
        if (entry == entries.constEnd())
            continue;
        MessageEntry *counterpart = lookup.find(message);
        if (!counterpart) {
            // The message's own comment goes before the row's, which may stem from another message
            // with the same text.
            const QString comment =
                message->translatorComment().isEmpty() ? entry->comment : message->translatorComment();
            // Record and entry get the same comment: a save writes the record's, while
            // translatorComment() of the entry answers from its own copy.
            counterpart = lookup.append(message, withTranslatorComment(message->record(), comment), comment);
        }
        // A row of blanks becomes an empty text here, which clears the translation and leaves the
        // message unfinished below.
        const QString text = entry->text.trimmed();
        counterpart->setTranslation(text);
        // A row has one text: it serves every plural form, or counts past the first would show
        // the source language.
        if (counterpart->record().isNumerus()) {
            // setTranslation() may have left a single form. For a language with three plural forms
            // the list becomes the text three times.
            QStringList forms{text};
            while (forms.size() < pluralForms)
                forms << text;
            // Written to the record directly, which does not set the modified flag; the call after
            // the loop does.
            counterpart->record().setTranslations(forms);
        }
        counterpart->setFinished(!text.isEmpty());
        // Keyed by the row, so one that serves several messages is listed once, however many of
        // them it fails for.
        if (placeholderMismatches && !keepsPlaceholders(counterpart))
            placeholderMismatches->insert(entry.key(), entry.value());
        written = true;
    }
    if (written)
        target->setModified(true);
    target->resetModel();
    return written;
}

// An unmodified model counts as saved without the file being touched, so a caller that needs the
// file written has to set the flag first.
bool CSVTranslator::saveTranslation(MessageModel *model, const QString &path) const
{
    if (!model->isModified())
        return true;
    if (model->save(path))
        return true;
    information(m_options.parentWidget, QStringLiteral("An error occure while saving file :\n%1").arg(path),
                QStringLiteral("The translation will not be saved."));
    return false;
}

// Works from the files on disk, not from a model in memory, so the translation has to be saved
// before. The changes made to the loaded model serve the release and are not written back to the
// .ts file.
bool CSVTranslator::releaseTranslation(const QString &baseName, const QString &code) const
{
    const QString englishFile = translationFilePath(baseName, QStringLiteral("en"), true);
    const QString languageFile = translationFilePath(baseName, code, true);
    // "app_de.ts" becomes "app_de.qm" in the user's folder, even when the .ts file comes from the
    // reference folder. The name is cut at its first dot.
    const QString output =
        QStringLiteral("%1/%2.qm")
            .arg(m_options.translationsFolder, QFileInfo(languageFile).fileName().section(QLatin1Char('.'), 0, 0));
    MessageModel english;
    if (englishFile.isEmpty() || !english.load(englishFile)) {
        information(m_options.parentWidget, QStringLiteral("Can't load english translation"),
                    QStringLiteral("Release aborted."));
        return false;
    }
    MessageModel language;
    if (languageFile.isEmpty() || !language.load(languageFile)) {
        information(m_options.parentWidget, QStringLiteral("Can't load temporary translation"),
                    QStringLiteral("Release aborted."));
        return false;
    }
    const MessageLookup englishLookup(&english);
    for (MessageIterator it(&language); it.current(); ++it) {
        MessageEntry *message = it.current();
        if (!isFinished(message)) {
            // Untranslated texts show in English.
            if (const MessageEntry *counterpart = englishLookup.find(message))
                message->setTranslation(counterpart->translation());
        }
        // Applies to finished messages too. The type is set on the record, past the model's
        // finished counts, which play no part in the release.
        if (message->sourceText().contains(QLatin1String("font-size"), Qt::CaseInsensitive))
            message->record().setType(CatalogMessage::Obsolete);
    }
    // ignoreUnfinished is false because the messages given their English text above still have the
    // type Unfinished.
    if (!language.release(output, false, false, Translator::ReleaseCompact)) {
        information(m_options.parentWidget, QStringLiteral("Can't release to: %1").arg(output),
                    QStringLiteral("The release file can't be created."));
        return false;
    }
    return true;
}

void CSVTranslator::dumpEntries(const CSVTranslationEntries &entries)
{
    qCDebug(tarviskDiagnostics) << "--- Debugging entries" << entries.size();
    // simplified() turns line breaks and tabs inside the texts into single spaces, so an entry
    // stays on one line and the tabs divide its columns. The UTF-8 pointers print without the
    // quotes and escapes QDebug gives a QString.
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        qCDebug(tarviskDiagnostics) << "-------- " << '\t' << it.key().simplified().toUtf8().constData() << '\t'
                                    << it->text.simplified().toUtf8().constData() << '\t'
                                    << it->comment.simplified().toUtf8().constData() << '\t' << it->number;
}

bool CSVTranslator::exportTranslations(const QString &path, const QString &sourceCode, const QString &targetCode)
{
    if (path.isEmpty())
        return false;
    // Noted before the first step that can fail, so the session saved by exportCSV() remembers
    // them after a failed export too.
    m_session.sourceLocale = sourceCode;
    m_session.targetLocale = targetCode;
    m_session.importExportFolder = QFileInfo(path).absolutePath();
    CSVTranslationEntries entries;
    const QStringList baseNames = BwLocalization::translationFileNames();
    for (const QString &baseName : baseNames) {
        MessageModel source;
        // Without the source texts there are no keys, so one missing source file ends the export
        // before anything is written. A missing target file is no error: its rows go out without a
        // translation.
        if (!loadTranslation(&source, sourceFilePath(baseName, sourceCode), true, true))
            return false;
        MessageModel userTarget;
        MessageModel target;
        loadTranslation(&userTarget, translationFilePath(baseName, targetCode, false), false, false);
        loadTranslation(&target, translationFilePath(baseName, targetCode, true), false, false);
        // When the user's file exists, both models hold it and nothing is appended; when it does
        // not, the empty model takes over the messages of the reference file. Neither model is
        // saved.
        mergeFinishedTranslations(&target, &userTarget);
        copyMessageStates(&source, &userTarget);
        // One map serves the base names together, so equal texts from different files share a row.
        collectEntries(&source, &userTarget, &entries, true);
    }
    if (!writeCSV(path, entries))
        return false;
    const CSVTranslatorStatistics &statistics = m_options.statistics;
    if (!statistics.badEntries.isEmpty())
        DebugWidget::post(statistics.badEntries.join(QLatin1Char('\n')), QStringLiteral("Bad csv entries"));
    if (!statistics.conflicts.isEmpty())
        DebugWidget::post(statistics.conflicts.join(QLatin1Char('\n')), QStringLiteral("Conflicts csv comments"));
    showExportResult(statistics.words);
    return true;
}

bool CSVTranslator::importTranslations(const QString &path, const QString &sourceCode, const QString &targetCode)
{
    if (path.isEmpty())
        return false;
    if (!isValidImportFile(path)) {
        DialogSeam::information(m_options.parentWidget, QString(),
                                QCoreApplication::translate("Translator", "This translation file is not valid."));
        return false;
    }
    QString source = sourceCode;
    QString target = targetCode;
    // Both codes are passed by pointer to be filled from the file name; importCSV() hands in empty
    // ones and relies on that.
    if (!localesFromFileName(path, &source, &target)) {
        DialogSeam::information(m_options.parentWidget, QString(),
                                QStringLiteral("Can't get source/target locale from filename, cancel."));
        return false;
    }
    m_session.sourceLocale = source;
    m_session.targetLocale = target;
    m_session.importExportFolder = QFileInfo(path).absolutePath();
    CSVTranslationEntries entries;
    if (!readCSV(path, &entries))
        return false;

    // Every base name is written and released before the switch: a half-imported language is
    // not switched to, and not reported as imported. A file none of whose rows is a text of
    // the program imports nothing, which is no success: nothing is written then.
    bool complete = true;
    bool written = false;
    CSVTranslationEntries mismatches;
    // A merged translation waiting in memory: nothing goes to disk until the base names have been
    // gone through and a row has matched. The model is a QObject, which cannot be copied, hence
    // the pointer.
    struct Prepared {
        QString baseName;
        QString userFile;
        std::unique_ptr<MessageModel> model;
    };
    std::vector<Prepared> prepared;
    const QStringList baseNames = BwLocalization::translationFileNames();
    for (const QString &baseName : baseNames) {
        MessageModel sourceModel;
        // The other base names are still imported and saved, but the language is not switched to.
        if (!loadTranslation(&sourceModel, sourceFilePath(baseName, source), true, true)) {
            complete = false;
            continue;
        }
        // The rows change their own messages only: the other translations of the user's file, or
        // of the shipped one the first time, stay.
        const QString userFile = translationFilePath(baseName, target, false);
        auto targetModel = std::make_unique<MessageModel>();
        MessageModel reference;
        loadTranslation(targetModel.get(), userFile, false, false);
        loadTranslation(&reference, translationFilePath(baseName, target, true), false, false);
        mergeFinishedTranslations(&reference, targetModel.get());
        // The language first: it says how many plural forms a row fills.
        const QLocale locale(target);
        targetModel->setLanguage(locale.language());
        // QLocale("de") fills in a country by itself, so the country is taken from a code that
        // names one, such as "pt_BR". With AnyCountry, save() writes the bare "de".
        targetModel->setCountry(target.contains(QLatin1Char('_')) ? locale.country() : QLocale::AnyCountry);
        copyMessageStates(&sourceModel, targetModel.get());
        // The call stands left of the ||, or it would be skipped for the later base names once a
        // row had matched.
        written = applyEntries(&sourceModel, targetModel.get(), entries, &mismatches) || written;
        copyMessageStates(&sourceModel, targetModel.get());
        // saveTranslation() skips an unmodified model, but the release reads the user's file,
        // which therefore has to be written even if no text changed.
        targetModel->setModified(true);
        prepared.push_back({baseName, userFile, std::move(targetModel)});
    }
    if (!written) {
        information(m_options.parentWidget,
                    QCoreApplication::translate("Translator", "No row of the file is a text of the program: nothing "
                                                              "was imported."));
        return false;
    }
    for (const Prepared &translation : prepared) {
        // The release reads the file just saved, so the || leaves it out when the save fails. The
        // remaining base names are still handled.
        if (!saveTranslation(translation.model.get(), translation.userFile) ||
            !releaseTranslation(translation.baseName, target))
            complete = false;
    }
    // No message here: each step that clears the flag has shown its own.
    if (!complete)
        return false;

    // The released files are on disk by now; the language is made available and the translators
    // are reloaded before the switch asks for it.
    BwLocalization::addAvailableLanguage(target);
    BwLocalization::reloadTranslators();
    BwLocalization::loadQtTranslators(QStringList(), QString());
    if (!BwLocalization::setCurrentLanguage(target)) {
        information(m_options.parentWidget,
                    QCoreApplication::translate("Translator", "The imported translation can't be loaded."));
        return false;
    }
    // Imported and released all the same: the rows are the translator's, and the list says which
    // of them show a sentence without its value, or with another one.
    DialogSeam::MessageRequest request;
    request.title = QCoreApplication::translate("Translator", "CSV Import");
    request.text = QCoreApplication::translate("Translator", "Sucessfully import the translations.");
    if (!mismatches.isEmpty()) {
        request.informativeText = QCoreApplication::translate(
            "Translator",
            "%n translation(s) do not hold the markers of their source text that the program fills in (a percent "
            "sign followed by a number or by n): the interface shows them without those values, or with other "
            "ones. The details list them; mend them in the file and import it again.",
            nullptr, mismatches.size());
        QStringList lines;
        // The listed texts hold markers themselves. One arg() call with both values leaves those
        // alone, whereas two chained calls would put the translation into a "%2" inside the key.
        for (auto it = mismatches.constBegin(); it != mismatches.constEnd(); ++it)
            lines << QStringLiteral("\"%1\" \u2192 \"%2\"").arg(it.key().simplified(), it->text.trimmed().simplified());
        request.detailedText = lines.join(QLatin1Char('\n'));
    }
    DialogSeam::message(m_options.parentWidget, request);
    return true;
}

bool CSVTranslator::exportCSV(const QString &sourceCode, const QString &targetCode)
{
    loadSession();
    const QString path = getExportFileName(sourceCode, targetCode);
    const bool exported = exportTranslations(path, sourceCode, targetCode);
    // The session is saved after a failed export as well, so the result is kept until then.
    saveSession();
    return exported;
}

bool CSVTranslator::importCSV()
{
    loadSession();
    const QString path = getImportFileName(QString(), QString());
    // The codes stay empty for the file name to supply them.
    const bool imported = importTranslations(path, QString(), QString());
    saveSession();
    return imported;
}
