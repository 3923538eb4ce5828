/*
 * Fills one template page and writes it, then decides whether the site sees it as changed. The
 * decision compares the page's text before and after the write, so the old text is read first. A
 * changed or unregistered page gets a new signature, while an unchanged one is only marked as
 * touched.
 */
#include "htmltemplatebuilder.h"

#include "htmlentityencode.h"
#include "htmlfilterbuilder.h"
#include "websynchrocontext.h"

#include <QFile>
#include <QTextStream>
#include <QtDebug>

bool HtmlTemplateBuilder::build(const QString &collectionName, WebSynchroContext *ctx, const QString &fileName)
{
    const QString rel = ctx->relativePath(fileName);
    const QString target = outputFolder + rel;
    const QString previous = HtmlFilterBuilder::readUtf8File(target);

    QString text;
    // A missing template is logged, and the page is still written, with empty text.
    if (!HtmlFilterBuilder::readUtf8File(templateFile, &text))
        qWarning() << "HtmlTemplateBuilder error setTemplateFile" << templateFile;

    // The style sheet and both library scripts share the search library's signature, "2" when none
    // is stored. The data script has its own, so new data does not make browsers reload the
    // libraries.
    const QString v = ctx->storedSignature(searchLibScript);
    const QString d = ctx->signatureOf(dbSearchScript);
    QString head;
    if (pageKind == ListingPage || pageKind == MaskPage) {
        head = QStringLiteral("<link href='../tarvisk.css?v=") + v + "' rel='stylesheet' type='text/css' />\n" +
               "<script type='text/javascript'  src='../" + libScript + "?v=" + v + "'></script>\n" +
               "<script type='text/javascript'  src='../" + searchLibScript + "?v=" + v + "'></script>\n" +
               "<script type='text/javascript'  src='" + dbSearchScript + "?v=" + d + "'></script>\n" +
               "<script type='text/javascript'  src='../jquery.js'></script>\n";
    }
    if (pageKind == ListingPage) {
        text.replace(QStringLiteral("<!--@TARVISK:HEAD_LISTING-->"), head);
        // Encoded like the home page's rows: a filter's name is the user's text, not markup.
        text.replace(QStringLiteral("<!--@TARVISK:FILTER_TITLE-->"), htmlEntityEncode(pageValues.value(0)));
    } else if (pageKind == MaskPage) {
        head += QStringLiteral("<script type='text/javascript'>\ntarvisk_loadMaskInfos();\n</script>\n");
        text.replace(QStringLiteral("<!--@TARVISK:HEAD_MASK-->"), head);
    }
    text.replace(QStringLiteral("<!--@TARVISK:COLLECTION_TITLE-->"), htmlEntityEncode(collectionName));

    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << text;
    out.flush();
    file.close();

    // Read back from disk so that both texts went through the same reading and differ only by
    // content.
    const QString current = HtmlFilterBuilder::readUtf8File(target);
    ctx->markTouched(fileName);
    if (current == previous && ctx->hasSignature(rel))
        return true;
    // The order matters: registerFile stores the default "2", which markChanged then replaces with
    // a fresh token.
    ctx->registerFile(fileName, QString());
    ctx->markChanged(fileName);
    return true;
}
