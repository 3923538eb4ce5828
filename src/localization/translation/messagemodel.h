#ifndef MESSAGEMODEL_H
#define MESSAGEMODEL_H

#include "catalogmessage.h"

#include <QAbstractItemModel>
#include <QLocale>
#include <QTranslator>

class ContextEntry;
class MessageModel;
class QIODevice;

// One message of the model: the record as read and its decoded texts.
class MessageEntry
{
public:
    MessageEntry(const CatalogMessage &record, const QString &sourceText, const QString &comment,
                 const QString &translatorComment, ContextEntry *context);
    virtual ~MessageEntry() = default;

    CatalogMessage &record() { return m_record; }
    const CatalogMessage &record() const { return m_record; }
    QString sourceText() const { return m_sourceText; }
    QString comment() const { return m_comment; }
    QString translatorComment() const { return m_translatorComment; }
    QString translation() const { return m_record.translation(); }
    ContextEntry *context() const { return m_context; }
    bool isMarked() const { return m_mark; }
    void setMarked(bool mark) { m_mark = mark; }

    // A new text replaces every form; the model becomes modified.
    void setTranslation(const QString &text);
    // Unfinished and finished only: an obsolete message stays as it is.
    void setFinished(bool finished);
    virtual bool danger() const { return m_danger; }
    void setDanger(bool danger);

private:
    CatalogMessage m_record;
    QString m_sourceText;
    QString m_comment;
    QString m_translatorComment;
    bool m_danger = false;
    ContextEntry *m_context;
    bool m_mark = false;
};

// One context of the model with its messages, which it owns.
class ContextEntry
{
public:
    ContextEntry(const QString &name, MessageModel *model);
    ~ContextEntry();
    ContextEntry(const ContextEntry &) = delete;
    ContextEntry &operator=(const ContextEntry &) = delete;

    QString name() const { return m_name; }
    QString comment() const { return m_comment; }
    void appendComment(const QString &comment);
    QString contextText() const { return m_contextText; }
    void appendContextText(const QString &text);
    QList<MessageEntry *> messages() const { return m_messages; }
    int finishedCount() const { return m_finished; }
    int dangerCount() const { return m_danger; }
    int obsoleteCount() const { return m_obsolete; }
    int openCount() const { return m_messages.size() - m_obsolete; }
    MessageModel *model() const { return m_model; }
    bool isMarked() const { return m_mark; }
    void setMarked(bool mark) { m_mark = mark; }
    void sortMessages(int column, Qt::SortOrder order);

private:
    friend class MessageEntry;
    friend class MessageModel;

    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_sortColumn = -1;
    QString m_comment;
    QString m_contextText;
    QString m_name;
    int m_finished = 0;
    int m_danger = 0;
    int m_obsolete = 0;
    QList<MessageEntry *> m_messages;
    MessageModel *m_model;
    bool m_mark = false;
};

// Walks every message of a list of contexts, context by context, passing over empty contexts.
class MessageIterator
{
public:
    explicit MessageIterator(const QList<ContextEntry *> &contexts, int context = -1, int message = 0);
    explicit MessageIterator(const MessageModel *model);

    MessageEntry *current() const;
    int contextIndex() const { return m_context; }
    int messageIndex() const { return m_message; }
    MessageIterator &operator++();

private:
    void skipEmpty();

    // Held by reference: the list must outlive the iterator.
    const QList<ContextEntry *> *m_contexts;
    int m_context;
    int m_message;
};

// Looks messages up in the model as a translator would.
class ModelTranslator : public QTranslator
{
    Q_OBJECT
public:
    explicit ModelTranslator(MessageModel *model);
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override;

private:
    MessageModel *m_model;
};

// One translation file, editable: contexts at the top level, their messages below, with a
// state icon and counts. Changes go through the operations, never through setData.
class MessageModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit MessageModel(QObject *parent = nullptr);
    ~MessageModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Replaces the whole content; false, and nothing changed, when the file cannot be read.
    bool load(const QString &fileName);
    // False, with the file name and the modified flag as they were, when the file cannot be written.
    bool save(const QString &fileName);
    bool release(const QString &fileName, bool verbose, bool ignoreUnfinished, int saveMode);
    bool release(QIODevice *device, bool verbose, bool ignoreUnfinished, int saveMode);

    bool isModified() const { return m_modified; }
    void setModified(bool modified);
    QLocale::Language language() const { return m_language; }
    void setLanguage(QLocale::Language language);
    QLocale::Country country() const { return m_country; }
    void setCountry(QLocale::Country country);
    QString fileName() const { return m_fileName; }
    QByteArray codecName() const { return m_codecName; }

    const QList<ContextEntry *> &contexts() const { return m_contexts; }
    ContextEntry *findContext(const QString &name) const;
    MessageEntry *findMessage(const QString &context, const QString &sourceText) const;
    ContextEntry *createContext(const QString &name, const QString &comment = QString(),
                                const QString &contextText = QString());
    MessageEntry *appendMessage(const CatalogMessage &record, const QString &sourceText, const QString &comment,
                                const QString &translatorComment, ContextEntry *context);
    ContextEntry *contextAt(int position) const;
    MessageEntry *messageAt(int context, int message) const;
    ContextEntry *contextOf(const QModelIndex &index) const;
    MessageEntry *messageOf(const QModelIndex &index) const;
    bool isFinished(const QModelIndex &index) const;
    QModelIndex messageIndex(int context, int message, int column) const;
    void setTranslation(const MessageIterator &it, const QString &text);
    QStringList normalizedTranslations(const MessageEntry &entry) const;
    // From the position (moved on success to the context after the match), wrapping once round.
    bool find(int *context, int *message, const QString &text, int field, bool substring, bool caseSensitive) const;
    // Views learn of bulk changes made through the entries.
    void resetModel();

    int finishedCount() const { return m_finished; }
    int openMessageCount() const { return m_openMessages; }
    int messageCount() const { return m_messageCount; }
    ModelTranslator *modelTranslator();
    static void countWords(const QString &text, int *words, int *characters, int *charactersWithSpaces);
    void refreshStatistics();

    enum Field { SourceField = 1, TranslationField = 2, CommentField = 4 };

signals:
    void statsChanged(int sourceWords, int sourceCharacters, int sourceCharactersWithSpaces, int words, int characters,
                      int charactersWithSpaces);
    void progressChanged(int done, int total);
    void languageChanged(QLocale::Language language);
    void modifiedChanged(bool modified);

private:
    friend class MessageEntry;
    friend class MessageIterator;
    void clearContexts();
    void countSource(const QString &text);

    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_sortColumn = -1;
    ModelTranslator *m_translator = nullptr;
    QList<ContextEntry *> m_contexts;
    bool m_modified = false;
    int m_finished = 0;
    int m_openMessages = 0;
    int m_messageCount = 0;
    int m_sourceWords = 0;
    int m_sourceCharacters = 0;
    int m_sourceCharactersWithSpaces = 0;
    QLocale::Language m_language = QLocale::C;
    QLocale::Country m_country = QLocale::AnyCountry;
    QByteArray m_codecName;
    QString m_fileName;
};

#endif // MESSAGEMODEL_H
