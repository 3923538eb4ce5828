#ifndef MEDIAGALLERYALIAS_H
#define MEDIAGALLERYALIAS_H

#include "xmlobjectmapping.h"

// A small XML file in a record's gallery folder that stands for a file kept elsewhere:
// root element "symlink", fields "target" (the path it stands for) and "hash".
class MediaGalleryAlias : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit MediaGalleryAlias(QObject *parent = nullptr);
    ~MediaGalleryAlias() override;

    void mapFields(XmlObjectMappingContext &ctx) override;

    const QString &target() const { return m_target; }
    const QString &hash() const { return m_hash; }
    // Sets the target and the MD5 digest of its bytes; the digest stays empty for anything
    // but a readable regular file (a pipe or a device would never end or never answer).
    void setTarget(const QString &path);
    // Writes the alias file (root "symlink"), atomically.
    bool save(const QString &path, QString *errorText = nullptr);

    // Reads an alias file; false, with the fields unchanged, for any other file. Only small
    // files that begin with the "symlink" element are parsed, so a gallery's pictures and
    // videos are never read whole to find out that they are not aliases.
    bool load(const QString &path);
    // True when the file loads as an alias whose target is not empty.
    static bool isAlias(const QString &path);
    // Whether the path names a regular file, symbolic links followed.
    static bool isRegularFile(const QString &path);

private:
    QString m_target;
    QString m_hash;
};

#endif // MEDIAGALLERYALIAS_H
