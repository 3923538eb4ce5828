#ifndef HELPSEARCHTRANSLATOR_H
#define HELPSEARCHTRANSLATOR_H

#include <QTranslator>

// The help search's result texts in the interface language. Qt 5.15's help library asks for
// them under the context "QResultWidget", while the toolkit's shipped catalogues (qt_help_*.qm)
// still hold their translations under "QCLuceneResultWidget": this translator answers the one
// from the other, so the search pane no longer shows them in English.
class HelpSearchTranslator : public QTranslator
{
    Q_OBJECT
public:
    // Installs the one translator of the application, once; it lives as long as the application.
    static void install();

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    explicit HelpSearchTranslator(QObject *parent);
};

#endif // HELPSEARCHTRANSLATOR_H
