// The web import window's codes: the queue of codes to look up, the mobile scanning service
// and the sound of a code read.
#include "webimportwidget.h"

#include "applicationsettings.h"
#include "barcodesound.h"
#include "barcodeutil.h"
#include "dialogseam.h"
#include "mobilebarcodescanner.h"
#include "stylizedbutton.h"
#include "webimporter.h"

#include <QTimer>

// Queues the code instead of looking it up here: processCodes() takes it in a later turn of the
// event loop. With A and B waiting, C goes to the front for startNow (C, A, B) and to the back
// otherwise (A, B, C). Text that normalizes to nothing is dropped without a sound.
void WebImportWidget::importEAN13(const QString &code, bool startNow)
{
    const QString normalized = BarcodeUtil::normalizedCode(code);
    if (normalized.isEmpty() || m_ending)
        return;
    m_sound->play();
    if (startNow)
        m_codes.prepend(normalized);
    else
        m_codes.append(normalized);
    updateQueueLabel();
    // Never inside the caller: a look-up waits for its replies.
    QTimer::singleShot(0, this, &WebImportWidget::processCodes);
}

void WebImportWidget::processCodes()
{
    // A code that cannot start now stays queued: the end of a listing, a stopped search and a
    // successful import each call this again.
    if (m_ending || m_codes.isEmpty() || m_engine->isBusy() || m_importer->isRunning())
        return;
    const QString code = m_codes.takeFirst();
    updateQueueLabel();
    // Set before the look-up starts: engine_queryStarted() shows it, and engine_queryFinished()
    // tells a code's results from those of a word search by it.
    m_codeUnderWay = code;
    m_currentPage = 0;
    if (!m_engine->lookUp(code, currentThematic())) {
        m_codeUnderWay.clear();
        showError(tr("No search service looks barcodes up here: %1 was not looked up.").arg(code));
        // The refused code has already left the queue, so this goes on to the next one and ends
        // when none is left.
        QTimer::singleShot(0, this, &WebImportWidget::processCodes);
    }
}

void WebImportWidget::updateQueueLabel()
{
    lQueue->setText(m_codes.isEmpty()
                        ? QString()
                        : tr("%n code(s) waiting: %1", "", m_codes.size()).arg(m_codes.join(QStringLiteral(", "))));
}

void WebImportWidget::scan_toggled(bool on)
{
    if (!on) {
        m_scanner->stop();
        return;
    }
    ApplicationSettings *settings = ApplicationSettings::instance();
    if (!settings->scanningAlreadyShowInfos) {
        // Set before the message opens, so that it is shown once only.
        settings->scanningAlreadyShowInfos = true;
        DialogSeam::information(
            this, windowTitle(),
            tr("While this button is on, the codes you scan with your mobile device come here to be looked up.\n\n"
               "The device's application needs the address, the identifier and the key shown on the Scanning "
               "page of the settings."));
    }
    if (!m_scanner->start()) {
        // Unchecking the button must not count as the user switching the scan off.
        const QSignalBlocker blocker(bScan);
        bScan->setChecked(false);
        showError(tr("The mobile scanning service is not configured here."));
    }
}

void WebImportWidget::scanner_barcodesReceived(const QStringList &codes)
{
    for (const QString &code : codes)
        importEAN13(code, false);
}

void WebImportWidget::scanner_error(const QString &text)
{
    showError(text);
}
