// The help window's find bar, printing and compile commands.
#include "helpwindow.h"

#include "bwlocalization.h"
#include "dialogseam.h"
#include "helpcollectionbuilder.h"
#include "manualcompiler.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace
{
// Used for the jump and for the highlighting alike, so both treat upper and lower case the same
// way.
QTextDocument::FindFlags caseFlag(const QCheckBox *caseSensitive)
{
    return caseSensitive->isChecked() ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
}
} // namespace

// Selects the next occurrence from the cursor on and returns whether there was one. If none
// follows, one more search starts at the opposite end of the page, and lFind is shown only when
// that one succeeds. If both fail, the cursor goes back to where the first search began. Empty
// text returns false and leaves the selection alone.
bool HelpWindow::findInWebPage(const QString &ttf, bool forward)
{
    HelpViewer *view = ui.hvHelp;
    bool found = false;
    if (!ttf.isEmpty()) {
        QTextDocument::FindFlags flags = caseFlag(ui.cbFindCaseSensitive);
        if (!forward)
            flags |= QTextDocument::FindBackward;
        ui.lFind->hide();
        if (!forward) {
            // Backwards from the selection's start, not from the current match itself.
            QTextCursor start = view->textCursor();
            // Without KeepAnchor this also drops the selection: with a match at 10 to 14 the
            // cursor lands on 10, and the search looks only before it.
            start.setPosition(start.selectionStart());
            view->setTextCursor(start);
        }
        found = view->find(ttf, flags);
        if (!found) {
            // Around the page: a second search from its start (or its end, backwards).
            const QTextCursor before = view->textCursor();
            QTextCursor cursor(view->document());
            cursor.movePosition(forward ? QTextCursor::Start : QTextCursor::End);
            view->setTextCursor(cursor);
            found = view->find(ttf, flags);
            if (found)
                ui.lFind->show();
            else
                view->setTextCursor(before);
        }
    }
    // Every occurrence highlighted; an empty text only removes the highlighting.
    QList<QTextEdit::ExtraSelection> highlights;
    if (!ttf.isEmpty()) {
        // A cursor of its own walks the page from the start, so the view's selection stays on the
        // current match.
        QTextCursor cursor(view->document());
        while (true) {
            // The search resumes behind the match the cursor has selected, so the loop moves
            // forward until a null cursor ends it. Matches don't overlap: "aa" is found twice in
            // "aaaa".
            cursor = view->document()->find(ttf, cursor, caseFlag(ui.cbFindCaseSensitive));
            if (cursor.isNull())
                break;
            QTextEdit::ExtraSelection highlight;
            highlight.cursor = cursor;
            highlight.format.setBackground(QColor(255, 255, 0));
            highlights.append(highlight);
        }
    }
    // The list replaces the former one and is only painted over the page; the document itself
    // doesn't change.
    view->setExtraSelections(highlights);
    return found;
}

void HelpWindow::findWithFeedback(const QString &text, bool forward)
{
    const bool found = findInWebPage(text, forward);
    QPalette palette = ui.leFind->palette();
    palette.setColor(QPalette::Active, QPalette::Base, found ? QColor(Qt::white) : QColor(255, 102, 102));
    if (ui.wFind->isHidden())
        ui.wFind->show();
    ui.leFind->setPalette(palette);
}

void HelpWindow::findCurrentText(const QString &text)
{
    // As the user types, the match grows where it stands rather than moving on.
    QTextCursor start = ui.hvHelp->textCursor();
    // With "he" selected at 20 to 22, typing "hel" searches from 20 again and can extend the same
    // match; from 22 it would skip to a later one.
    start.setPosition(start.selectionStart());
    ui.hvHelp->setTextCursor(start);
    findWithFeedback(text, true);
}

void HelpWindow::findNext()
{
    findWithFeedback(ui.leFind->text(), true);
}

void HelpWindow::findPrevious()
{
    findWithFeedback(ui.leFind->text(), false);
}

void HelpWindow::on_aFind_triggered()
{
    ui.wFind->show();
    ui.leFind->setFocus(Qt::ShortcutFocusReason);
}

void HelpWindow::on_aPrint_triggered()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    bool accepted = false;
    // When this returns true, accepted already holds the answer and no dialog opens.
    if (!DialogSeam::answerPrint(&printer, &accepted)) {
        QPrintDialog dialog(&printer, this);
        dialog.setWindowFlags(Qt::Sheet);
        dialog.setWindowTitle(tr("Print Document"));
        QAbstractPrintDialog::PrintDialogOptions options =
            QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies;
        // Printing the selection is offered only when there is one.
        if (ui.hvHelp->textCursor().hasSelection())
            options |= QAbstractPrintDialog::PrintSelection;
        dialog.setOptions(options);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (accepted)
        ui.hvHelp->print(&printer);
}

void HelpWindow::on_aCompile_triggered()
{
    // The event loop turns during a compilation, so a second request could arrive before the first
    // has ended; it is dropped, as both would work in the same "tmp/" folder.
    if (m_compiling)
        return;
    m_compiling = true;
    // The generators run while the event loop turns: the window is disabled meanwhile.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = compileManual();
    QApplication::restoreOverrideCursor();
    // Cursor, window and flag are restored before the warning and the signal, so a receiver of
    // compileFinished finds the window usable and may compile again.
    setEnabled(true);
    m_compiling = false;
    if (!ok)
        DialogSeam::warning(this, windowTitle(),
                            tr("The manual could not be compiled. The diagnostic output tells why."));
    emit compileFinished(ok);
}

// Compiles each language's help file, builds the collection from "generated/" and installs it in
// the output folder, stopping at the first failure. The window changes to the new collection only
// at the end, so after a failure it still has its former engine.
bool HelpWindow::compileManual()
{
    // Has to end with "/", since names are appended directly: "/manual/" and "en" give
    // "/manual/en/".
    const QString root = m_sourcePath;
    // The languages' folders and "tmp/" hang off the root: only an absolute folder will do.
    if (root.isEmpty() || QDir::isRelativePath(root) || !QFileInfo(root).isDir()) {
        qWarning("%s", qPrintable(QStringLiteral("No manual sources in \"%1\"").arg(root)));
        return false;
    }
    const QString program = m_generatorProgram.isEmpty() ? ManualCompiler::systemHelpGenerator() : m_generatorProgram;
    for (const QString &language : BwLocalization::availableLanguages()) {
        const QString folder = root + QStringLiteral("%1/").arg(language);
        // An interface language without a manual folder is no error; the collection is built
        // without it.
        if (!QFileInfo(folder).isDir())
            continue;
        ManualCompiler compiler(folder, root + QStringLiteral("tmp/"), program, QString());
        if (!compiler.compile()) {
            qWarning("%s", qPrintable(QStringLiteral("Can't generate help file from \"%1\"").arg(folder)));
            return false;
        }
    }
    const QString generated = root + QStringLiteral("generated/");
    HelpCollectionBuilder builder(generated, program);
    if (!builder.generate()) {
        qWarning("%s", qPrintable(QStringLiteral("Can't generate collection help file from \"%1\"").arg(generated)));
        return false;
    }
    if (!builder.install(m_outputPath)) {
        qWarning("Can't install collection files");
        return false;
    }
    // An output path of "/out/" gives "/out//manual.qhc", which cleanPath shortens to
    // "/out/manual.qhc". The call deletes the old engine, so pointers obtained from helpEngine()
    // before are invalid afterwards.
    setCollectionFile(QDir::cleanPath(QStringLiteral("%1/manual.qhc").arg(m_outputPath)));
    return true;
}
