/*
 * Compiles three translation sources into a temporary folder and loads them from there. Call
 * load() and check its result before looking up a text; the folder is deleted together with the
 * fixture.
 */
#ifndef LOCALIZATIONFIXTURE_H
#define LOCALIZATIONFIXTURE_H

#include "bwlocalization.h"
#include "testsupport.h"

#include <QTemporaryDir>

// Catalogues of tests/data/localization compiled into a folder and loaded for en, fr and pt.
struct LocalizationFixture {
    QTemporaryDir folder;

    bool load()
    {
        for (const char *name : {"tarvisk_en", "tarvisk_fr", "tarvisk_pt"}) {
            const QString base = QLatin1String(name);
            if (!TestSupport::releaseCatalogue(TestSupport::dataPath(QStringLiteral("localization/%1.ts").arg(base)),
                                               folder.filePath(base + QStringLiteral(".qm"))))
                return false;
        }
        // The languages are set first, since the loading call below is not given them.
        BwLocalization::setAvailableLanguages({"en", "fr", "pt"});
        return BwLocalization::loadTranslators({folder.path()}, {"tarvisk"});
    }
};

#endif // LOCALIZATIONFIXTURE_H
