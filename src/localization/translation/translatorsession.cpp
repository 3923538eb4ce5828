/*
 * Ties the two locales and the exchange folder to named XML fields, after the mappings of the base
 * class.
 */
#include "translatorsession.h"

TranslatorSession::TranslatorSession(QObject *parent) : XmlObjectMapping(parent) {}

void TranslatorSession::mapFields(XmlObjectMappingContext &ctx)
{
    XmlObjectMapping::mapFields(ctx);
    mapString(ctx, QStringLiteral("SourceLocale"), &sourceLocale);
    mapString(ctx, QStringLiteral("TargetLocale"), &targetLocale);
    mapString(ctx, QStringLiteral("ImportExportFolder"), &importExportFolder);
}
