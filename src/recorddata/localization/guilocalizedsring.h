#ifndef GUILOCALIZEDSRING_H
#define GUILOCALIZEDSRING_H

#include "guilocalizationsettings.h"
#include "sharedsetting.h"
#include "xmlobjectmapping.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class GuiLocalizationContext;

// One text a user wrote into a collection, in several languages: entries "<code>@<text>",
// the first entry of a code wins. Lookups answer the interface language, falling back to
// the collection's default language.
class GuiLocalizedSring : public XmlObjectMapping
{
    Q_OBJECT
public:
    GuiLocalizedSring();
    GuiLocalizedSring(const GuiLocalizedSring &other);
    GuiLocalizedSring &operator=(const GuiLocalizedSring &other);

    void mapFields(XmlObjectMappingContext &context) override;

    int indexOfLanguage(const QString &language) const;
    int indexOfCurrentLanguage() const;
    int indexOfDefaultLanguage() const;

    QString text(const QString &language) const;
    QString text(bool useDefault) const;
    // Without it a literal code would silently pick text(bool).
    QString text(const char *language) const { return text(QString::fromLatin1(language)); }
    QString defaultText() const;
    // What a caption shows: text(true), else, when neither language has an entry, the first
    // entry holding text, so a text written in another language never shows blank.
    QString displayText() const;
    void setText(const QString &language, const QString &text);
    void setText(const QString &text);

    // This string's share of a localisation pass (counting, pairing, writing back).
    void mapTranslations(GuiLocalizationContext &context);

    // The interface language; set by the application shell at start-up and on every
    // language change, read by any thread (under a lock).
    static SharedSetting<QString> guiLanguage;
    // The open collection's languages; null while no collection is open. The pointer is
    // read by any thread (under a lock); the object belongs to the open collection, whose
    // worker threads end before it is destroyed, and its default language is set on the GUI
    // thread when the collection opens.
    static SharedSetting<QPointer<GuiLocalizationSettings>> localizationSettings;

    QStringList entries;

public slots:
    void setXmlValue(const QString &text);

signals:
    void valueXmlChanged(const QString &text);

private:
    QString entryText(int index) const;
};

#endif // GUILOCALIZEDSRING_H
