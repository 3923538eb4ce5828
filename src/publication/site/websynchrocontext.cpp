/*
 * Decides which site files are out of date by comparing signatures kept from one generation to the
 * next. The stored list is loaded before the first comparison and saved after the last file,
 * because only entries touched in between are written back. Both maps are keyed by relative path.
 */
#include "websynchrocontext.h"

#include "generalutil.h"

#include <QRandomGenerator>

WebSynchroContext::WebSynchroContext()
{
    // Contexts of two generations may share an address and a millisecond: a random number
    // tells their tokens apart instead.
    m_identity = QString::number(QRandomGenerator::global()->generate() & 0x7fffffff, 36);
}

void WebSynchroContext::loadSynchronization(const QString &folder)
{
    synchroList.loadFrom(folder, WebSynchroList::synchronizationFileName());
    signatures = synchroList.toMap();
}

void WebSynchroContext::saveSynchronization(const QString &folder)
{
    synchroList.clear();
    for (auto it = signatures.constBegin(); it != signatures.constEnd(); ++it) {
        // An entry not touched in this generation is dropped from the list.
        if (touched.value(it.key()))
            synchroList.appendItem(it.key(), it.value());
    }
    synchroList.saveTo(folder, WebSynchroList::synchronizationFileName());
}

void WebSynchroContext::markTouched(const QString &name)
{
    touched.insert(relativePath(name), true);
}

void WebSynchroContext::markChanged(const QString &name)
{
    // Replaces the signature but does not touch the file; callers do that themselves.
    signatures.insert(relativePath(name), m_identity + GeneralUtil::timeStampId());
}

QString WebSynchroContext::registerFile(const QString &name, const QString &signature)
{
    const QString path = relativePath(name);
    markTouched(name);
    emit logMessage(path);
    signatures.insert(path, signatureOrDefault(signature));
    return path;
}

bool WebSynchroContext::isUnchanged(const QString &name, const QString &signature)
{
    // Touched whatever the answer, so a file whose rewrite fails keeps its entry.
    markTouched(name);
    const QString path = relativePath(name);
    // The contains test is needed: an unknown file reads as "2", which would equal an empty
    // signature's default.
    return signatures.contains(path) && signatureOrDefault(signature) == storedSignature(path);
}

QString WebSynchroContext::signatureOrDefault(const QString &signature)
{
    return signature.isEmpty() ? QStringLiteral("2") : signature;
}

QString WebSynchroContext::signatureOf(const QString &name) const
{
    // Unlike storedSignature, this resolves the name first and returns an empty string when
    // nothing is stored.
    return signatures.value(relativePath(name));
}

QString WebSynchroContext::storedSignature(const QString &key) const
{
    return signatureOrDefault(signatures.value(key));
}

bool WebSynchroContext::isBookkeepingFile(const QString &path)
{
    return path == WebSynchroList::synchronizationFileName() || path == WebSynchroList::publishLogFileName() ||
           path == WebSynchroList::hostingSignatureFileName();
}

QStringList WebSynchroContext::untouchedFiles(const QStringList &paths) const
{
    QStringList result;
    for (const QString &path : paths) {
        // Paths are looked up as given, so they must already be relative.
        if (!isBookkeepingFile(path) && !touched.value(path))
            result.append(path);
    }
    return result;
}
