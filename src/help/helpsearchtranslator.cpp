#include "helpsearchtranslator.h"

#include "bwlocalization.h"

#include <QCoreApplication>
#include <QPointer>

HelpSearchTranslator::HelpSearchTranslator(QObject *parent) : QTranslator(parent) {}

void HelpSearchTranslator::install()
{
    static QPointer<HelpSearchTranslator> installed;
    if (installed || !QCoreApplication::instance())
        return;
    installed = new HelpSearchTranslator(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}

QString HelpSearchTranslator::translate(const char *context, const char *sourceText, const char *, int) const
{
    // Asked for every text of the program, from any thread: only the result page's go further.
    if (qstrcmp(context, "QResultWidget") != 0)
        return QString();
    const QString answer =
        BwLocalization::translateInLanguage("QCLuceneResultWidget", sourceText, BwLocalization::currentLanguage());
    // The text itself: no translation, and the next catalogue may have one.
    return answer == QString::fromUtf8(sourceText) ? QString() : answer;
}
