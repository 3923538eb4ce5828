/*
 * Shows a modal box of icon, texts and standard buttons, and reports which button was clicked.
 * question() and information() differ only in the flag they hand to ask(), which first offers the
 * request to DialogSeam and builds a window only when no answer comes from there. A click runs
 * through internal_clicked(), which stores the standard button; ask() reads that value once exec()
 * has returned. The buttons have to be set before the default one, because the default is looked
 * up among them.
 */
#include "stylizedmessagebox.h"

#include "dialogseam.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

// The box answers with QDialogButtonBox values and the seam speaks QMessageBox ones: they match.
static_assert(int(QDialogButtonBox::Yes) == int(QMessageBox::Yes) &&
                  int(QDialogButtonBox::No) == int(QMessageBox::No) &&
                  int(QDialogButtonBox::Ok) == int(QMessageBox::Ok) &&
                  int(QDialogButtonBox::Cancel) == int(QMessageBox::Cancel) &&
                  int(QDialogButtonBox::NoButton) == int(QMessageBox::NoButton),
              "standard button values differ");

StylizedMessageBox::StylizedMessageBox(QWidget *parent, const QPixmap &icon, const QString &text,
                                       const QString &informativeText, const QString &detailedText)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_layout(new QGridLayout(this))
    , m_iconLabel(new QLabel(this))
    , m_textLabel(new QLabel(this))
    , m_informativeLabel(new QLabel(this))
    , m_detailedLabel(new QLabel(this))
    , m_buttonBox(new QDialogButtonBox(this))
{
    setStyle(QApplication::style());

    // Maximum keeps the icon column from growing past its picture, so spare width goes to the
    // texts.
    m_iconLabel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_iconLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_textLabel->setWordWrap(true);
    m_textLabel->setStyleSheet(QStringLiteral("*{font-size:13px;font-weight:bold}"));
    m_informativeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_informativeLabel->setWordWrap(true);
    m_informativeLabel->setStyleSheet(QStringLiteral("*{font-size:11px}"));
    m_detailedLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_detailedLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_detailedLabel->setWordWrap(true);
    m_detailedLabel->setStyleSheet(QStringLiteral("*{font-size:13px}"));

    // The icon spans rows 0 and 1 beside the two upper texts, while the detailed text and the
    // buttons span both columns.
    m_layout->addWidget(m_iconLabel, 0, 0, 2, 1);
    m_layout->addWidget(m_textLabel, 0, 1);
    m_layout->addWidget(m_informativeLabel, 1, 1);
    m_layout->addWidget(m_detailedLabel, 2, 0, 1, 2);
    m_layout->addWidget(m_buttonBox, 4, 0, 1, 2);

    setIconPixmap(icon);
    setText(text);
    setInformativeText(informativeText);
    setDetailedText(detailedText);

    // Yes and Ok have roles that emit accepted, No and Cancel roles that emit rejected, so each of
    // them closes the box. A button with another role, such as Apply, is only reported through
    // clicked and leaves it open.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_buttonBox, &QDialogButtonBox::helpRequested, this, &StylizedMessageBox::helpRequested);
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &StylizedMessageBox::internal_clicked);
}

// The flag picks the request kind and the icon; everything else is the same for both kinds of box.
int StylizedMessageBox::ask(bool question, QWidget *parent, const QString &title, const QString &text,
                            const QString &informativeText, const QString &detailedText,
                            QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton defaultButton)
{
    DialogSeam::MessageRequest request;
    request.kind = question ? DialogSeam::MessageKind::Question : DialogSeam::MessageKind::Information;
    request.title = title;
    request.text = text;
    request.informativeText = informativeText;
    request.detailedText = detailedText;
    // The casts go through int and keep the bits, so Yes | No stays Yes | No. Only the values
    // asserted at the top are checked at compile time, so a further button belongs in that list
    // too.
    request.buttons = QMessageBox::StandardButtons(int(buttons));
    request.defaultButton = QMessageBox::StandardButton(int(defaultButton));
    QMessageBox::StandardButton answered = QMessageBox::NoButton;
    // When the seam answers, no window is created and its button is returned as if it had been
    // clicked.
    if (DialogSeam::answer(request, &answered))
        return int(answered);

    StylizedMessageBox box(DialogSeam::dialogParent(parent), QPixmap(), QString(), QString(), QString());
    box.setWindowTitle(title);
    box.setIconPixmap(
        QPixmap(question ? QStringLiteral(":/icons/question.png") : QStringLiteral(":/icons/information.png")));
    box.setText(text);
    box.setInformativeText(informativeText);
    box.setDetailedText(detailedText);
    box.setStandardButtons(buttons);
    // Must follow setStandardButtons(): before it the button box has nothing to find. With
    // NoButton, the default for information(), the lookup gives null and this call changes
    // nothing.
    box.setDefaultButton(defaultButton);
    box.exec();
    // The result of exec() tells only accepted from rejected, so the stored button is returned
    // instead.
    return int(box.clickedStandardButton());
}

int StylizedMessageBox::question(QWidget *parent, const QString &title, const QString &text,
                                 const QString &informativeText, const QString &detailedText,
                                 QDialogButtonBox::StandardButtons buttons,
                                 QDialogButtonBox::StandardButton defaultButton)
{
    return ask(true, parent, title, text, informativeText, detailedText, buttons, defaultButton);
}

int StylizedMessageBox::information(QWidget *parent, const QString &title, const QString &text,
                                    const QString &informativeText, const QString &detailedText,
                                    QDialogButtonBox::StandardButtons buttons,
                                    QDialogButtonBox::StandardButton defaultButton)
{
    return ask(false, parent, title, text, informativeText, detailedText, buttons, defaultButton);
}

void StylizedMessageBox::setIconPixmap(const QPixmap &pixmap)
{
    m_iconLabel->setPixmap(pixmap);
}

void StylizedMessageBox::setText(const QString &text)
{
    m_textLabel->setText(text);
}

void StylizedMessageBox::setInformativeText(const QString &text)
{
    m_informativeLabel->setText(text);
}

void StylizedMessageBox::setDetailedText(const QString &text)
{
    m_detailedLabel->setText(text);
}

QString StylizedMessageBox::text() const
{
    return m_textLabel->text();
}

QString StylizedMessageBox::informativeText() const
{
    return m_informativeLabel->text();
}

QString StylizedMessageBox::detailedText() const
{
    return m_detailedLabel->text();
}

void StylizedMessageBox::setStandardButtons(QDialogButtonBox::StandardButtons buttons)
{
    m_buttonBox->setStandardButtons(buttons);
}

void StylizedMessageBox::setDefaultButton(QPushButton *button)
{
    // A standard button that is not in the box arrives here as null and leaves the present default
    // in place.
    if (!button)
        return;
    // An auto-default button becomes the default as soon as it gets focus. Both flags are
    // therefore cleared on every push button in the dialog, the chosen one included, which is why
    // its own default is set after the loop.
    for (QPushButton *other : findChildren<QPushButton *>()) {
        other->setDefault(false);
        other->setAutoDefault(false);
    }
    button->setFocus(Qt::OtherFocusReason);
    button->setDefault(true);
}

void StylizedMessageBox::setDefaultButton(QDialogButtonBox::StandardButton button)
{
    setDefaultButton(m_buttonBox->button(button));
}

// The hint ignores the texts; the layout's minimum size can still make the box larger.
QSize StylizedMessageBox::sizeHint() const
{
    return QSize(400, 100);
}

int StylizedMessageBox::exec()
{
    // Hiding an empty label frees its expanding row. This is decided only when exec() starts, so a
    // detailed text set while the box is open does not change the visibility.
    m_detailedLabel->setVisible(!m_detailedLabel->text().isEmpty());
    return QDialog::exec();
}

void StylizedMessageBox::internal_clicked(QAbstractButton *button)
{
    // Stored before the signal goes out, so a slot on clicked() can already read
    // clickedStandardButton(). A custom button added through buttonBox() is stored as NoButton.
    m_clickedStandardButton = m_buttonBox->standardButton(button);
    emit clicked(button);
}
