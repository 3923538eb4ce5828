#include "wkviewinfowidget.h"

#include "stylizedbutton.h"
#include "viewcontrollerinterface.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

WKViewInfoWidget::WKViewInfoWidget(ViewControllerInterface *guiProxy, QWidget *parent)
    : WKInfoWidget(parent), m_guiProxy(guiProxy)
{
    setBorderBrush(QColor(255, 255, 255, 153));
    setBackgroundBrush(QColor(0, 0, 0, 178));
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, foregroundRole(), QColor(Qt::white));
    setPalette(palette);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setMargin(10);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_DeleteOnClose);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    // The filter is the user's text: shown as typed, never read as markup.
    setTextFormat(Qt::PlainText);

    m_reloadButton = new StylizedButton(this);
    m_closeButton = new StylizedButton(this);
    const QList<QPair<StylizedButton *, QPair<QString, QString>>> buttons{
        {m_reloadButton, {tr("sql_limit_reload"), tr("Reload without limit.")}},
        {m_closeButton, {tr("sql_limit_close"), tr("Close")}}};
    for (const auto &button : buttons) {
        button.first->loadTheme(QStringLiteral(":/mask/button"));
        button.first->setAdjustToContents(true);
        button.first->setText(button.second.first);
        button.first->setToolTip(button.second.second);
    }
    QMap<StylizedButton::States, QColor> colours = m_reloadButton->textColors();
    colours.insert(StylizedButton::Normal, Qt::white);
    colours.insert(StylizedButton::Hovered, Qt::white);
    colours.insert(StylizedButton::Pressed, Qt::black);
    m_reloadButton->setTextColors(colours);
    m_closeButton->setTextColors(colours);

    m_buttonRow = new QWidget(this);
    auto *row = new QHBoxLayout(m_buttonRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    row->addWidget(m_reloadButton);
    row->addWidget(m_closeButton);
    // Buttons made before the row are moved into it.
    m_reloadButton->setParent(m_buttonRow);
    m_closeButton->setParent(m_buttonRow);

    m_dontShowAgainBox = new QCheckBox(tr("Don't show again"), this);
    m_dontShowAgainBox->setPalette(palette);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(10, 5, 10, 10);
    m_layout->setSpacing(5);
    m_layout->addWidget(m_buttonRow, 0, Qt::AlignTop);
    m_layout->addStretch();
    m_layout->addWidget(m_dontShowAgainBox);

    connect(m_reloadButton, &QAbstractButton::clicked, this, &WKViewInfoWidget::reload);
    connect(m_closeButton, &QAbstractButton::clicked, this, &QWidget::close);
    connect(m_dontShowAgainBox, &QAbstractButton::clicked, this, &WKViewInfoWidget::dontShowAgainChecked);
}

QString WKViewInfoWidget::message() const
{
    QString text;
    if (!m_filter.isEmpty())
        text += tr("Filter: %1").arg(m_filter);
    if (!limitReached()) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += m_resultCount != 0 ? tr("%1 results found.").arg(m_resultCount) : tr("No results.");
    } else {
        if (!text.isEmpty())
            text += QLatin1String(", ");
        text += tr("Your search is limited by the db limit (%1)\nyou can choose to reload without limit or stay like "
                   "that.")
                    .arg(m_resultCount);
    }
    return text;
}

void WKViewInfoWidget::updateInfos(int msec, bool dontShowAgain)
{
    const QString text = message();
    const bool limited = limitReached();
    m_buttonRow->setVisible(limited);
    m_dontShowAgainBox->setVisible(limited);
    m_dontShowAgainBox->setChecked(dontShowAgain);
    if ((!m_filter.isEmpty() || limited) && !(limited && m_dontShowAgainBox->isChecked()))
        showInfos(text, parentWidget(), msec);
}

void WKViewInfoWidget::reload()
{
    if (m_guiProxy) {
        m_guiProxy->setNextRequestUnlimited();
        m_guiProxy->sendViewRequest(false, QString());
    }
    close();
}

void WKViewInfoWidget::reduce()
{
    move(10, 40);
    resize(sizeHint());
}

void WKViewInfoWidget::timer_timeout()
{
    hideTimer()->stop();
    if (limitReached())
        reduce();
    else
        close();
}

QSize WKViewInfoWidget::sizeHint() const
{
    const QSize label = QLabel::sizeHint();
    const int width = qBound(200, label.width(), 300);
    const QMargins margins = m_layout->contentsMargins();
    const int s = m_layout->spacing();
    const int c = m_dontShowAgainBox->height();
    int height;
    if (limitReached())
        height = heightForWidth(width) + m_buttonRow->height() + s + c + margins.top() + margins.bottom();
    else
        height = qMax(40, s + label.height() + 2 * c);
    return QSize(width, height);
}
