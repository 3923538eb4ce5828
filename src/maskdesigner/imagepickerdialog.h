#ifndef IMAGEPICKERDIALOG_H
#define IMAGEPICKERDIALOG_H

#include "ui_imagepickerdialog.h"

#include <QDialog>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

class OpenCollectionInterface;
class QListWidgetItem;

// The images library by category, and a picture file taken from disk into the collection's
// "ui_images/", for an image reference that belongs to the caller: ":tarvisk/<category>/<kind
// folder><file>" for a library picture, the file name for one of the collection. The reference
// changes only when the dialog is accepted or a file from disk was taken (which accepts at once).
class ImagePickerDialog : public QDialog
{
    Q_OBJECT
public:
    // kind 0: pictures of panel items ("panel_items/"), 1: mask backgrounds ("bg_mask/"),
    // 2: the panel's picture ("panel_picture/"); any other: the files of the category itself.
    ImagePickerDialog(QWidget *parent, OpenCollectionInterface *proxy, QString *reference, int kind);
    ~ImagePickerDialog() override;

    // Files taken from disk larger than this are reduced to it; -1 x -1 keeps them as they are.
    void setMaximumImageSize(const QSize &size) { m_maximumImageSize = size; }
    QSize maximumImageSize() const { return m_maximumImageSize; }
    int kind() const { return m_kind; }

    // Shown for a reference that names no picture: white, framed, crossed out in red.
    static QPixmap noImagePixmap();
    static QString kindFolder(int kind);
    // The category's name in the list: its collection template's title, else its thematic's
    // label, else the folder name; "generic" is the program's own library.
    static QString categoryLabel(const QString &folder);
    // The category folders of the library, sorted without regard to case.
    QStringList categories() const;
    // The references of the pictures of one category and kind, sorted without regard to case.
    QStringList libraryImages(const QString &category, int kind) const;
    // Fills the list with the category's pictures; the current reference's is made current.
    void loadCategory(const QString &category);

public slots:
    void onItemDoubleClicked(QListWidgetItem *item);
    void updatePreview();
    void onChooseImageOnFileSystem();
    void accept() override;
    void onChangeImageCategory(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString libraryFolder() const;
    // The preview's picture fitted to the label as it is now.
    void showPreview();

    OpenCollectionInterface *m_proxy;
    QString *m_reference;
    QSize m_maximumImageSize{-1, -1};
    Ui_ImagePickerDialog m_ui;
    int m_kind;
    QPixmap m_preview;
};

#endif // IMAGEPICKERDIALOG_H
