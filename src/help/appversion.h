#ifndef APPVERSION_H
#define APPVERSION_H

#include "xmlobjectmapping.h"

#include <QString>
#include <QStringList>

// One entry of a version list: a number of three parts ("1.2.7") with the edition and the
// system it is meant for and the page it is downloaded from. An entry numbered otherwise, or
// meant for another edition or system, is not valid and never offered.
class AppVersion : public XmlObjectMapping
{
public:
    explicit AppVersion(const QString &number = QString());
    AppVersion(const AppVersion &other);
    AppVersion &operator=(const AppVersion &other);

    void mapFields(XmlObjectMappingContext &ctx) override;

    // The edition and system tags of this build; an empty tag in a list means any.
    static QString buildEdition() { return QStringLiteral("premium_edition"); }
    static QString buildOs() { return QStringLiteral("linux"); }

    void setNumber(const QString &number);
    bool isValid() const { return m_valid; }
    QString number() const { return m_number; }
    QString numberString() const { return m_parts.join(QLatin1Char('.')); }
    QString url() const { return m_url; }
    void setUrl(const QString &url) { m_url = url; }
    QString edition() const { return m_edition; }
    void setEdition(const QString &edition) { m_edition = edition; }
    QString os() const { return m_os; }
    void setOs(const QString &os) { m_os = os; }
    bool autoNotification() const { return m_autoNotification; }

    // Parts 0, 1 and 2 as numbers; a missing or non-numeric part counts as 0.
    int major() const { return part(0); }
    int minor() const { return part(1); }
    int revision() const { return part(2); }

    // The numbers' order, part by part; equal triples are neither.
    bool greaterThan(const AppVersion &other) const;
    bool lessThan(const AppVersion &other) const;
    // Every field equal.
    bool equals(const AppVersion &other) const;

private:
    int part(int index) const;
    int compare(const AppVersion &other) const;

    bool m_valid = false;
    QString m_number;
    QStringList m_parts;
    bool m_autoNotification = false;
    QString m_edition;
    QString m_os;
    QString m_url;
};

#endif // APPVERSION_H
