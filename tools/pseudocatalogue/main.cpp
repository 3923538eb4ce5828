// tarvisk_pseudocatalogue <lupdate output.ts> <pseudo-language.ts>
// (The model draws state icons: it needs a GUI application, offscreen.)
// Translates every live message of a catalogue source into the marker followed by its own
// source text (every plural form too) and saves it, finished, for lrelease.
#include "messagemodel.h"
#include "pseudolanguage.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QTextStream err(stderr);
    if (arguments.size() != 3) {
        err << "usage: tarvisk_pseudocatalogue <in.ts> <out.ts>\n";
        return 2;
    }
    MessageModel model;
    if (!model.load(arguments.at(1))) {
        err << "cannot read " << arguments.at(1) << "\n";
        return 1;
    }
    // English plural rules: two forms, both given.
    model.setLanguage(QLocale::English);
    model.setCountry(QLocale::AnyCountry);
    for (MessageIterator it(&model); it.current(); ++it) {
        MessageEntry *message = it.current();
        if (message->record().type() == CatalogMessage::Obsolete)
            continue;
        const QString text = PseudoLanguage::marker() + message->sourceText();
        if (message->record().isNumerus())
            message->record().setTranslations({text, text});
        else
            model.setTranslation(it, text);
        message->setFinished(true);
    }
    if (!model.save(arguments.at(2))) {
        err << "cannot write " << arguments.at(2) << "\n";
        return 1;
    }
    return 0;
}
