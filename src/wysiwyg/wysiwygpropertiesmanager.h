#ifndef WYSIWYGPROPERTIESMANAGER_H
#define WYSIWYGPROPERTIESMANAGER_H

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class GuiLocalizedSring;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;
class WysiwygModuleGeneric;
class WysiwygScene;
class XmlObjectMapping;

// Ties editor widgets to fields of the bound controllers' working copies: shows the common
// value or a mixed one, writes edits into every bound field and commits the difference to the
// committed records as one undo step.
class WysiwygPropertiesManager : public QObject
{
    Q_OBJECT
public:
    explicit WysiwygPropertiesManager(QObject *parent = nullptr);
    ~WysiwygPropertiesManager() override;

    WysiwygPropertiesManager *setScene(WysiwygScene *scene);
    WysiwygScene *scene() const;
    void addModule(WysiwygModuleGeneric *module);
    // Drops the controller and every binding into its working copy; a controller about to be
    // deleted leaves this way.
    void removeModule(WysiwygModuleGeneric *module);
    const QList<WysiwygModuleGeneric *> &modules() const;
    void clear();
    // Enabled for the first record registered, disabled from the second on.
    void enableForSingleRecord(QWidget *widget);

    // Fields belong to the working copy of the controller added last.
    void bindCustomValue(QWidget *widget, int *field);
    void bindXmlMapping(QWidget *widget, XmlObjectMapping *field);
    void bindColor(QWidget *widget, QColor *field);
    void bindPlainTextEdit(QPlainTextEdit *widget, QString *field);
    void bindTextEdit(QTextEdit *widget, QString *field);
    void bindTextEditMultivalued(QTextEdit *widget, QStringList *field);
    void bindLocalizedLineEdit(QLineEdit *widget, GuiLocalizedSring *field);
    void bindLineEdit(QLineEdit *widget, QString *field);
    void bindFontCombo(QFontComboBox *widget, QString *field);
    void bindComboString(QComboBox *widget, QString *field);
    void bindCombo(QComboBox *widget, int *field);
    void bindCheckButton(QAbstractButton *widget, bool *field);
    void bindGroupBox(QGroupBox *widget, bool *field);
    void bindCheckBox(QCheckBox *widget, bool *field);

    bool isBound(QWidget *widget) const;

signals:
    void propertiesChanged();

public slots:
    void notifyPropertyChanged();
    void onLineEditChanged(const QString &text);
    void onLocalizedLineEditChanged(const QString &text);
    void onTextEditChanged();
    void onTextEditMultivaluedChanged();
    void onPlainTextEditChanged();
    void onCheckStateChanged(int state);
    void onComboActivated(int index);
    void onCustomValueChanged(int value);
    void onCustomValueChanged(const QColor &color);
    void onXmlMappingValueChanged(const QString &xml);
    void onCheckQGroupBoxStateChanged(bool checked);
    void onComboActivatedString(int index);
    void onCheckButtonStateChanged(bool checked);
    void onFontComboChanged(const QFont &font);

private:
    enum class FieldType { Int, Xml, Color, String, StringList, Localized, Bool };
    struct BoundField {
        void *address = nullptr;
        FieldType type = FieldType::Int;
        WysiwygModuleGeneric *module = nullptr;
    };

    // Records the binding and answers whether the fields bound to the widget differ; present
    // tells whether the widget's look must change.
    bool addBinding(QWidget *widget, void *field, FieldType type, bool &first, bool &present);
    // The fields of that type bound to the widget.
    template <typename T> QList<T *> fieldsOf(QWidget *widget, FieldType type) const;
    // Writes the value into the widget's fields of that type and commits the change; nothing
    // without a widget (a sender of another class).
    // Binds a widget whose signal is known by type: connected once, shown with its signals blocked.
    template <typename W, typename F, typename Signal, typename Slot, typename Show>
    void bindTyped(W *widget, F *field, FieldType type, Signal signal, Slot slot, Show show);
    template <typename T> void storeInFields(QWidget *widget, FieldType type, const T &value);
    bool connectChecked(QWidget *widget, const char *signal, const char *method, const char *slot);
    static void showTextEdit(QTextEdit *edit, const QString &text);

    QMap<QWidget *, bool> m_singleRecordWidgets;
    QMultiMap<QWidget *, BoundField> m_boundFields;
    // The first field bound to each widget, and the widgets whose fields differ.
    QHash<QWidget *, BoundField> m_firstFields;
    QSet<QWidget *> m_mixedWidgets;
    QList<WysiwygModuleGeneric *> m_modules;
    QPointer<WysiwygScene> m_scene;
};

#endif // WYSIWYGPROPERTIESMANAGER_H
