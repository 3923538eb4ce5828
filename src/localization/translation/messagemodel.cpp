/*
 * Keeps a translation catalogue in memory as a tree of contexts and their messages and offers it
 * to item views, to MessageIterator and to a QTranslator. load() builds the tree from a
 * TranslationCatalog, and save() and release() hand the records to a fresh one. A message holds
 * its catalogue record beside the decoded texts, and its setters keep the finished and danger
 * counts in step with it. An index carries its context as internal pointer for a message and null
 * for a context, and the index functions rely on that. Entry setters and the append functions send
 * views no row or data signal, so resetModel() has to follow them.
 */
#include "messagemodel.h"

#include "textcollator.h"
#include "translationcatalog.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPixmap>
#include <QSaveFile>

#include <algorithm>

namespace
{

// The initializer in stateIcons() fills these by position, so a new or moved field needs the same
// change there.
struct StateIcons {
    QPixmap on, off, obsolete, danger, warning, empty;
};

const StateIcons &stateIcons()
{
    // Built on the first call and not as a global, because a QPixmap needs the GUI application to
    // exist.
    static const StateIcons icons{
        QPixmap(QStringLiteral(":/icons/s_check_on.png")),       QPixmap(QStringLiteral(":/icons/s_check_off.png")),
        QPixmap(QStringLiteral(":/icons/s_check_obsolete.png")), QPixmap(QStringLiteral(":/icons/s_check_danger.png")),
        QPixmap(QStringLiteral(":/icons/s_check_warning.png")),  QPixmap(QStringLiteral(":/icons/s_check_empty.png"))};
    return icons;
}

// Used for sorting, so that "&Open" stands beside "Open" and not among the punctuation.
QString withoutAccelerators(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The language a file name tells: what follows the first "_" of its base name (app_pt_br.ts),
// else what follows its last "_" (app_extra_de.ts). The folders play no part.
QString languageOfFileName(const QString &fileName)
{
    // For "app_extra_de.ts" the base is "app_extra_de": "extra_de" is no locale, QLocale falls
    // back to C, and the part after the last underscore, "de", is the answer. A name without an
    // underscore gives an empty string.
    const QString base = QFileInfo(fileName).fileName().section(QLatin1Char('.'), 0, 0);
    const int first = base.indexOf(QLatin1Char('_'));
    if (first < 0)
        return QString();
    const QString whole = base.mid(first + 1);
    if (QLocale(whole).language() != QLocale::C)
        return whole;
    return base.mid(base.lastIndexOf(QLatin1Char('_')) + 1);
}

} // namespace

MessageEntry::MessageEntry(const CatalogMessage &record, const QString &sourceText, const QString &comment,
                           const QString &translatorComment, ContextEntry *context)
    : m_record(record)
    , m_sourceText(sourceText)
    , m_comment(comment)
    , m_translatorComment(translatorComment)
    , m_context(context)
{
    // A record without text gets a list of one empty, non-null string, so there is a first form to
    // read and replace.
    if (m_record.translation().isEmpty())
        m_record.setTranslations({QString(QLatin1String(""))});
    // The finished counts start here, while appendMessage() does the open and obsolete ones;
    // counting in both places would double them. The context has to be set before, as the model is
    // reached through it.
    if (m_record.type() == CatalogMessage::Finished) {
        ++m_context->m_finished;
        ++m_context->m_model->m_finished;
    }
}

// An equal text leaves the modified flag alone. A new one replaces the whole list with a single
// form, so a caller with plural forms sets the full list on the record afterwards.
void MessageEntry::setTranslation(const QString &text)
{
    if (m_record.translation() == text)
        return;
    m_record.setTranslations({text});
    m_context->m_model->setModified(true);
}

// Switches between Unfinished and Finished alone; another type, such as Obsolete, or an unchanged
// state leaves counts and modified flag as they are. Setting the type on the record directly goes
// past these counts.
void MessageEntry::setFinished(bool finished)
{
    MessageModel *model = m_context->m_model;
    if (finished && m_record.type() == CatalogMessage::Unfinished) {
        m_record.setType(CatalogMessage::Finished);
        ++m_context->m_finished;
        ++model->m_finished;
    } else if (!finished && m_record.type() == CatalogMessage::Finished) {
        m_record.setType(CatalogMessage::Unfinished);
        --m_context->m_finished;
        if (model->m_finished > 0)
            --model->m_finished;
    } else {
        return;
    }
    model->setModified(true);
}

// The mark is kept beside the record, not in it: a save does not write it, and the modified flag
// is not touched. The early return keeps the context's count from moving twice for one message.
void MessageEntry::setDanger(bool danger)
{
    if (danger == m_danger)
        return;
    m_danger = danger;
    m_context->m_danger += danger ? 1 : -1;
}

ContextEntry::ContextEntry(const QString &name, MessageModel *model)
    : m_comment(QLatin1String("")), m_name(name), m_model(model)
{
}

ContextEntry::~ContextEntry()
{
    // The context owns its messages, so pointers to them end with it.
    qDeleteAll(m_messages);
}

// A catalogue may hold several comment records for one context; they are joined by a blank line,
// so "A" and "B" become "A", an empty line, "B".
void ContextEntry::appendComment(const QString &comment)
{
    m_comment = m_comment.isEmpty() ? comment : m_comment + QStringLiteral("\n\n") + comment;
}

void ContextEntry::appendContextText(const QString &text)
{
    m_contextText = m_contextText.isEmpty() ? text : m_contextText + QStringLiteral("\n\n") + text;
}

void ContextEntry::sortMessages(int column, Qt::SortOrder order)
{
    // Noted even for a column that cannot be sorted, which leaves the messages in the order they
    // have.
    m_sortColumn = column;
    m_sortOrder = order;
    if (column < 0 || column > 2)
        return;
    // Ranks from 0 to 3, a point each for danger, finished and an empty translation. An unfinished
    // message with a text and no danger has 0 and comes first in ascending order; a finished one
    // with danger has 2.
    const auto key = [](const MessageEntry *m) {
        return int(m->danger()) + int(m->record().type() == CatalogMessage::Finished) + int(m->translation().isEmpty());
    };
    const auto compare = [column, key](const MessageEntry *a, const MessageEntry *b) {
        if (column == 0)
            return key(a) - key(b);
        if (column == 1)
            return TextCollator::compare(withoutAccelerators(a->sourceText()), withoutAccelerators(b->sourceText()));
        return TextCollator::compare(withoutAccelerators(a->translation()), withoutAccelerators(b->translation()));
    };
    // Strict both ways: equal messages keep their order.
    std::stable_sort(m_messages.begin(), m_messages.end(), [&](const MessageEntry *a, const MessageEntry *b) {
        const int c = compare(a, b);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
}

MessageIterator::MessageIterator(const QList<ContextEntry *> &contexts, int context, int message)
    : m_contexts(&contexts), m_context(context), m_message(message)
{
    // A negative context means the start: the first message of the first context that has one.
    // Given positions are taken as they are, and current() is null if nothing is there.
    if (m_context < 0) {
        m_context = 0;
        m_message = 0;
        skipEmpty();
    }
}

MessageIterator::MessageIterator(const MessageModel *model) : MessageIterator(model->m_contexts) {}

// Stops at a context with a message left or one past the last context, which is the end position.
// Both the start and each step need it, or current() would give null at an empty context and end a
// loop too early.
void MessageIterator::skipEmpty()
{
    while (m_context < m_contexts->size() && m_message >= m_contexts->at(m_context)->messages().size()) {
        ++m_context;
        m_message = 0;
    }
}

// Null marks the end, which the loops use as their condition. The iterator keeps positions and not
// message pointers, so sorting during a walk changes what comes next.
MessageEntry *MessageIterator::current() const
{
    if (m_context < 0 || m_context >= m_contexts->size())
        return nullptr;
    const QList<MessageEntry *> messages = m_contexts->at(m_context)->messages();
    return m_message >= 0 && m_message < messages.size() ? messages.at(m_message) : nullptr;
}

MessageIterator &MessageIterator::operator++()
{
    ++m_message;
    skipEmpty();
    return *this;
}

// The model is the parent, so it deletes the translator, which reads the model live and keeps no
// copy of the texts.
ModelTranslator::ModelTranslator(MessageModel *model) : QTranslator(model), m_model(model) {}

QString ModelTranslator::translate(const char *context, const char *sourceText, const char *disambiguation, int n) const
{
    Q_UNUSED(n)
    ContextEntry *entry = m_model->findContext(QString::fromUtf8(context));
    if (!entry)
        return QString();
    const QString source = QString::fromUtf8(sourceText);
    // The first match wins, and a null disambiguation accepts any comment. The number is ignored,
    // so plural messages answer with translation() for every count.
    for (MessageEntry *message : entry->messages())
        if (message->sourceText() == source &&
            (!disambiguation || message->comment() == QString::fromUtf8(disambiguation)))
            return message->translation();
    // A null string is how a QTranslator says that it has no translation.
    return QString();
}

bool ModelTranslator::isEmpty() const
{
    // The base class answers for data loaded into itself, of which there is none here.
    return m_model->messageCount() == 0;
}

MessageModel::MessageModel(QObject *parent) : QAbstractItemModel(parent)
{
    // Lets the argument of languageChanged() travel through queued connections.
    qRegisterMetaType<QLocale::Language>();
    // Loads the icons with the first model, not in the middle of a view's painting.
    stateIcons();
}

MessageModel::~MessageModel()
{
    qDeleteAll(m_contexts);
}

// A context index has a null internal pointer and a message index that of its context, so parent()
// and messageOf() need no search by row to tell which context a message belongs to. Positions out
// of range give an invalid index.
QModelIndex MessageModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= 3)
        return QModelIndex();
    if (!parent.isValid())
        return row < m_contexts.size() ? createIndex(row, column) : QModelIndex();
    // Messages hang under the context's first column only.
    if (parent.internalPointer() || parent.column() != 0)
        return QModelIndex();
    ContextEntry *context = m_contexts.value(parent.row());
    return context && row < context->m_messages.size() ? createIndex(row, column, context) : QModelIndex();
}

QModelIndex MessageModel::parent(const QModelIndex &index) const
{
    auto *context = static_cast<ContextEntry *>(index.internalPointer());
    if (!index.isValid() || !context)
        return QModelIndex();
    // Finds the context's row by walking the list, so the answer holds after a sort. Column 0 is
    // the one index() and rowCount() accept as a parent.
    return createIndex(m_contexts.indexOf(context), 0);
}

int MessageModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_contexts.size();
    // A message has no children; nor has any column but the first.
    if (parent.internalPointer() || parent.column() != 0)
        return 0;
    ContextEntry *context = m_contexts.value(parent.row());
    return context ? context->m_messages.size() : 0;
}

int MessageModel::columnCount(const QModelIndex &) const
{
    return 3;
}

QVariant MessageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const StateIcons &icons = stateIcons();
    // A message index is tried first; a context index gives null here and is handled further down.
    if (MessageEntry *message = messageOf(index)) {
        if (role == Qt::DisplayRole) {
            if (index.column() == 0)
                return message->isMarked() ? QVariant(QStringLiteral("(*)")) : QVariant();
            if (index.column() == 1)
                return message->sourceText().simplified();
            return message->translation().simplified();
        }
        if (role == Qt::DecorationRole && index.column() == 0) {
            const CatalogMessage::Type type = message->record().type();
            // The order decides: an empty unfinished message shows the empty icon even when it is
            // marked as danger. Danger turns a finished message's icon into the warning and an
            // unfinished one's into the danger icon; what is left is obsolete.
            if (type == CatalogMessage::Unfinished && message->translation().isEmpty())
                return icons.empty;
            if (type == CatalogMessage::Unfinished && message->danger())
                return icons.danger;
            if (type == CatalogMessage::Finished && message->danger())
                return icons.warning;
            if (type == CatalogMessage::Finished)
                return icons.on;
            if (type == CatalogMessage::Unfinished)
                return icons.off;
            return icons.obsolete;
        }
        return QVariant();
    }
    ContextEntry *context = contextOf(index);
    if (!context)
        return QVariant();
    if (role == Qt::DisplayRole) {
        if (index.column() == 0)
            return context->isMarked() ? QVariant(QStringLiteral("(*)")) : QVariant();
        if (index.column() == 1)
            return context->name().simplified();
        // For instance "3/5" for three finished out of five open messages.
        return QStringLiteral("%1/%2").arg(context->finishedCount()).arg(context->openCount());
    }
    if (role == Qt::DecorationRole && index.column() == 0) {
        // Tested first, or a context with nothing to translate would show as done, as 0 equals 0.
        if (context->openCount() == 0)
            return icons.obsolete;
        return context->finishedCount() == context->openCount() ? icons.on : icons.off;
    }
    return QVariant();
}

QVariant MessageModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
        return QStringLiteral("Done");
    case 1:
        return QStringLiteral("Context");
    case 2:
        return QStringLiteral("Items");
    default:
        return QStringLiteral("Error");
    }
}

void MessageModel::sort(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    if (m_contexts.isEmpty() || column < 0 || column > 2)
        return;
    // Whole per cent, rounded down: 1 of 3 gives 33, and 1 of 200 gives 0. A context without open
    // messages counts as complete, which also avoids a division by zero.
    const auto percent = [](const ContextEntry *c) {
        return c->openCount() == 0 ? 100 : c->finishedCount() * 100 / c->openCount();
    };
    // Negative when a comes first in ascending order.
    const auto compareKeys = [column, percent](const ContextEntry *a, const ContextEntry *b) {
        if (column == 0) {
            const int ka = percent(a);
            const int kb = percent(b);
            if (ka != kb)
                return ka - kb;
            // Among contexts at 0 %, the one with more to translate first.
            return ka == 0 ? b->openCount() - a->openCount() : 0;
        }
        if (column == 2)
            return a->finishedCount() - b->finishedCount();
        // Column 1 has no key of its own: the names decide in the comparison below.
        return 0;
    };
    // Moves the contexts alone; their messages are ordered by ContextEntry::sortMessages(). The
    // reset makes views drop the indexes they hold, since rows now stand for other contexts.
    beginResetModel();
    // Strict comparisons only: the names break ties, in ascending order for the keyed columns.
    std::stable_sort(m_contexts.begin(), m_contexts.end(), [&](const ContextEntry *a, const ContextEntry *b) {
        const int keys = compareKeys(a, b);
        if (keys != 0)
            return order == Qt::AscendingOrder ? keys < 0 : keys > 0;
        const int names = TextCollator::compare(a->name(), b->name());
        return column == 1 && order == Qt::DescendingOrder ? names > 0 : names < 0;
    });
    endResetModel();
}

// Indexes carry context pointers, so this belongs between beginResetModel() and endResetModel(),
// as in load(). The message count is not cleared here; load() sets it.
void MessageModel::clearContexts()
{
    qDeleteAll(m_contexts);
    m_contexts.clear();
    m_finished = 0;
    m_openMessages = 0;
    m_sourceWords = 0;
    m_sourceCharacters = 0;
    m_sourceCharactersWithSpaces = 0;
}

void MessageModel::countSource(const QString &text)
{
    countWords(text, &m_sourceWords, &m_sourceCharacters, &m_sourceCharactersWithSpaces);
}

bool MessageModel::load(const QString &fileName)
{
    // Read into a catalogue of its own first, so a file that cannot be loaded leaves the model as
    // it was.
    TranslationCatalog catalogue;
    if (!catalogue.load(fileName))
        return false;
    m_fileName = fileName;
    // A file without a codec keeps the name the model had before.
    if (catalogue.codec())
        m_codecName = catalogue.codecName();
    // Views see the old content until the new one is whole; no events run in between.
    beginResetModel();
    clearContexts();
    QHash<QString, ContextEntry *> byName;
    int created = 0;
    const QList<CatalogMessage> records = catalogue.messages();
    for (const CatalogMessage &record : records) {
        // fromLatin1() maps each byte to one character, so different context bytes stay different
        // keys, whatever their coding. The decoded name is made once per context.
        const QString key = QString::fromLatin1(record.context());
        ContextEntry *context = byName.value(key);
        if (!context) {
            context = new ContextEntry(catalogue.decodeText(record.context(), record.isUtf8()), this);
            m_contexts.append(context);
            byName.insert(key, context);
        }
        // A record with this source text carries its context's comment and is no message; save()
        // writes it back in the same form.
        if (record.sourceText() == TranslationCatalog::contextCommentSource) {
            context->appendComment(catalogue.decodeText(record.comment(), record.isUtf8()));
            continue;
        }
        appendMessage(record, catalogue.decodeText(record.sourceText(), record.isUtf8()),
                      catalogue.decodeText(record.comment(), record.isUtf8()),
                      catalogue.decodeText(record.translatorComment(), record.isUtf8()), context);
        ++created;
    }
    QString code = catalogue.languageCode();
    // The language comes from the file, else from its name, and if neither gives one, from the
    // application's default locale.
    if (code.isEmpty())
        code = languageOfFileName(fileName);
    QLocale::Language language = QLocale::C;
    QLocale::Country country = QLocale::AnyCountry;
    languageAndCountry(code, &language, &country);
    if (language == QLocale::C) {
        language = QLocale().language();
        country = QLocale().country();
    }
    setLanguage(language);
    setCountry(country);
    // appendMessage() has counted on top of the old content's number, so the count is set to the
    // messages created in this load.
    m_messageCount = created;
    endResetModel();
    // Comes last, because setLanguage() and setCountry() mark the model as modified when their
    // value changes.
    setModified(false);
    return true;
}

bool MessageModel::save(const QString &fileName)
{
    TranslationCatalog catalogue;
    for (MessageIterator it(this); it.current(); ++it)
        catalogue.insert(it.current()->record());
    // The contexts' own comments go back as the records a load reads them from.
    for (ContextEntry *context : qAsConst(m_contexts)) {
        if (context->comment().isEmpty())
            continue;
        // The comment record takes context bytes and coding from the first message. load() groups
        // by these bytes, so the same name in another coding would come back as a second context.
        // An empty context uses its name in UTF-8.
        const CatalogMessage *first = context->m_messages.isEmpty() ? nullptr : &context->m_messages.first()->record();
        const QByteArray contextBytes = first ? first->context() : context->name().toUtf8();
        const bool utf8 = first ? first->isUtf8() : true;
        const QString comment = context->comment();
        bool fitsLatin1 = true;
        for (const QChar c : comment)
            fitsLatin1 = fitsLatin1 && c.unicode() <= 0xff;
        // The comment cannot be written in its context's coding, so it is left out of the file;
        // the model keeps it.
        if (!utf8 && !fitsLatin1)
            continue;
        catalogue.insert(CatalogMessage(contextBytes, TranslationCatalog::contextCommentSource,
                                        utf8 ? comment.toUtf8() : comment.toLatin1(), QByteArray(), QString(), 0, {},
                                        utf8, CatalogMessage::Unfinished, false));
    }
    const QLocale locale(m_language, m_country);
    // QLocale::name() puts a country in by itself, as in "de_DE". With no country set, the part
    // before the underscore is written, here "de"; otherwise the full name, such as "pt_BR".
    if (m_country == QLocale::AnyCountry) {
        const QString language = locale.name().section(QLatin1Char('_'), 0, 0);
        if (language.size() < 4)
            catalogue.setLanguageCode(language);
    } else {
        catalogue.setLanguageCode(locale.name());
    }
    catalogue.setCodec(m_codecName);
    // On failure the file name and the modified flag stay, so the model still counts as unsaved.
    if (!catalogue.save(fileName))
        return false;
    m_fileName = fileName;
    setModified(false);
    return true;
}

bool MessageModel::release(const QString &fileName, bool verbose, bool ignoreUnfinished, int saveMode)
{
    // A failed release keeps the catalogue released before.
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces the real one in commit(), whose result
    // also covers errors while writing.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!release(&file, verbose, ignoreUnfinished, saveMode)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Hands over the records whatever their type, together with the flags; contexts' comments are not
// included. Unlike save(), it leaves file name and modified flag alone and sets the full locale
// name even without a country.
bool MessageModel::release(QIODevice *device, bool verbose, bool ignoreUnfinished, int saveMode)
{
    TranslationCatalog catalogue;
    catalogue.setLanguageCode(QLocale(m_language, m_country).name());
    for (MessageIterator it(this); it.current(); ++it)
        catalogue.insert(it.current()->record());
    return catalogue.release(device, verbose, ignoreUnfinished, saveMode);
}

// The signal goes out on a change alone, so repeated calls from the setters cost nothing.
void MessageModel::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

// A change of language counts as a change of content, as the code is written to the file. Callers
// that count plural forms need it set first.
void MessageModel::setLanguage(QLocale::Language language)
{
    if (m_language == language)
        return;
    m_language = language;
    emit languageChanged(language);
    setModified(true);
}

void MessageModel::setCountry(QLocale::Country country)
{
    if (m_country == country)
        return;
    m_country = country;
    setModified(true);
}

// Walks the contexts in their present order and gives the first of that name, or null.
ContextEntry *MessageModel::findContext(const QString &name) const
{
    for (ContextEntry *context : m_contexts)
        if (context->name() == name)
            return context;
    return nullptr;
}

// The message's comment is not compared: of messages that differ in it alone, the first is found.
MessageEntry *MessageModel::findMessage(const QString &context, const QString &sourceText) const
{
    ContextEntry *entry = findContext(context);
    if (!entry)
        return nullptr;
    for (MessageEntry *message : entry->m_messages)
        if (message->sourceText() == sourceText)
            return message;
    return nullptr;
}

// The context goes to the end and belongs to the model. Neither a row signal nor the modified flag
// is set off here; that is left to the caller.
ContextEntry *MessageModel::createContext(const QString &name, const QString &comment, const QString &contextText)
{
    auto *context = new ContextEntry(name, this);
    m_contexts.append(context);
    context->appendComment(comment);
    context->appendContextText(contextText);
    return context;
}

// The context has to be one of this model, as the entry counts itself there if finished. Obsolete
// messages are left out of the open count and the source statistics. The context owns the new
// entry, and views learn of it through a reset.
MessageEntry *MessageModel::appendMessage(const CatalogMessage &record, const QString &sourceText,
                                          const QString &comment, const QString &translatorComment,
                                          ContextEntry *context)
{
    auto *entry = new MessageEntry(record, sourceText, comment, translatorComment, context);
    if (record.type() == CatalogMessage::Obsolete) {
        ++context->m_obsolete;
    } else {
        ++m_openMessages;
        countSource(sourceText);
    }
    context->m_messages.append(entry);
    ++m_messageCount;
    return entry;
}

ContextEntry *MessageModel::contextAt(int position) const
{
    // value() gives null for a position out of range, negative ones included, so callers test the
    // pointer and not the position.
    return m_contexts.value(position);
}

MessageEntry *MessageModel::messageAt(int context, int message) const
{
    ContextEntry *entry = contextAt(context);
    return entry ? entry->m_messages.value(message) : nullptr;
}

ContextEntry *MessageModel::contextOf(const QModelIndex &index) const
{
    // An index of another model, such as a proxy, is refused, as its row and pointer mean
    // something else there.
    if (!index.isValid() || index.model() != this || index.internalPointer())
        return nullptr;
    return contextAt(index.row());
}

MessageEntry *MessageModel::messageOf(const QModelIndex &index) const
{
    auto *context = static_cast<ContextEntry *>(index.internalPointer());
    // The pointer read above is not followed before these checks, since in another model's index
    // it need not be a context.
    if (!index.isValid() || index.model() != this || !context)
        return nullptr;
    return context->m_messages.value(index.row());
}

bool MessageModel::isFinished(const QModelIndex &index) const
{
    MessageEntry *message = messageOf(index);
    return message && message->record().type() == CatalogMessage::Finished;
}

QModelIndex MessageModel::messageIndex(int context, int message, int column) const
{
    // A context out of range gives an invalid parent, for which index() would take the message
    // number as a context row; callers pass positions that exist.
    return index(message, column, index(context, 0));
}

// Edits and tells the views of the changed cell, which MessageEntry::setTranslation() alone does
// not. An iterator at its end does nothing.
void MessageModel::setTranslation(const MessageIterator &it, const QString &text)
{
    MessageEntry *message = it.current();
    if (!message)
        return;
    message->setTranslation(text);
    const QModelIndex changed = messageIndex(it.contextIndex(), it.messageIndex(), 2);
    emit dataChanged(changed, changed);
}

QStringList MessageModel::normalizedTranslations(const MessageEntry &entry) const
{
    // The leading :: picks the free function; without it the name would find this member.
    return ::normalizedTranslations(entry.record(), m_language, m_country);
}

// Compares one field per message; an unknown field reads as empty. With substring set, an empty
// text matches everything, otherwise it matches empty fields alone.
bool MessageModel::find(int *context, int *message, const QString &text, int field, bool substring,
                        bool caseSensitive) const
{
    if (m_contexts.isEmpty())
        return false;
    const auto fieldOf = [field](const MessageEntry *entry) {
        switch (field) {
        case SourceField:
            return entry->sourceText();
        case TranslationField:
            return entry->translation();
        case CommentField:
            return entry->comment();
        default:
            return QString();
        }
    };
    const auto matches = [&](const MessageEntry *entry) {
        const QString value = fieldOf(entry);
        if (substring)
            return value.indexOf(text, 0, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) >= 0;
        return caseSensitive ? value == text : value.toLower() == text.toLower();
    };
    const int start = qBound(0, *context, m_contexts.size() - 1);
    // The starting context from the message given, the others, then the starting context whole.
    for (int step = 0; step <= m_contexts.size(); ++step) {
        const int c = (start + step) % m_contexts.size();
        const QList<MessageEntry *> &messages = m_contexts.at(c)->m_messages;
        for (int m = step == 0 ? qMax(0, *message) : 0; m < messages.size(); ++m) {
            if (matches(messages.at(m))) {
                *context = (c + 1) % m_contexts.size();
                *message = 0;
                return true;
            }
        }
    }
    return false;
}

void MessageModel::resetModel()
{
    // An empty reset: views drop their indexes and ask for everything again.
    beginResetModel();
    endResetModel();
}

ModelTranslator *MessageModel::modelTranslator()
{
    // Made on first use and kept; the model owns it, so callers do not delete it.
    if (!m_translator)
        m_translator = new ModelTranslator(this);
    return m_translator;
}

// Adds to the three counters, so the caller sets their start. "Save file_1 (%n)" adds 3 words
// ("Save", "file_1", "n"), 14 characters without spaces and 16 with them.
void MessageModel::countWords(const QString &text, int *words, int *characters, int *charactersWithSpaces)
{
    *charactersWithSpaces += text.size();
    bool inWord = false;
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
            if (!inWord)
                ++*words;
            inWord = true;
        } else {
            inWord = false;
        }
        // Counted for punctuation too, which ends a word but is still a character.
        if (!c.isSpace())
            ++*characters;
    }
}

void MessageModel::refreshStatistics()
{
    int words = 0;
    int characters = 0;
    int charactersWithSpaces = 0;
    // Translated figures are counted anew from finished messages alone, while the source figures
    // are the running sums of countSource(), which cover the messages that are not obsolete.
    for (MessageIterator it(this); it.current(); ++it)
        if (it.current()->record().type() == CatalogMessage::Finished)
            countWords(it.current()->translation(), &words, &characters, &charactersWithSpaces);
    emit statsChanged(m_sourceWords, m_sourceCharacters, m_sourceCharactersWithSpaces, words, characters,
                      charactersWithSpaces);
}
