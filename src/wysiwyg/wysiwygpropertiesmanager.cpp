/*
 * Keeps editor widgets and record fields in step in both directions. A caller adds a controller,
 * then binds widgets to fields of its working copy; a widget's first binding connects its change
 * signal to a slot here, and later ones add fields and may turn its look to mixed. An edit is
 * written into the widget's fields of the matching type and ends in notifyPropertyChanged, which
 * compares working copies with committed records and hands the scene dumps or geometries. The maps
 * keyed by widget tie these paths together, and clear() disconnects the bound widgets and empties
 * them.
 */
#include "wysiwygpropertiesmanager.h"

#include "guilocalizedsring.h"
#include "wysiwygdatageneric.h"
#include "wysiwygmodulegeneric.h"
#include "wysiwygscene.h"
#include "xmlobjectmapping.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace
{
Q_LOGGING_CATEGORY(wysiPropertiesLog, "tarvisk.wysiwyg.properties")

QString wysiPropertiesDump(const XmlObjectMapping *record)
{
    return record->toXml(QStringLiteral("dump"), true, false);
}

// Shows a value through a method the widget declares invokable; no running slot sees it.
template <typename T>
void wysiPropertiesInvoke(QWidget *widget, const char *method, const char *typeName, const T &value)
{
    // The direct call returns only after the method has run, so the pointer to value stays valid
    // and the caller's signal blocker is still in force. typeName has to name T exactly, because
    // the argument travels as an untyped pointer.
    QMetaObject::invokeMethod(widget, method, Qt::DirectConnection, QGenericArgument(typeName, &value));
}

void wysiPropertiesSelectData(QComboBox *combo, const QVariant &value)
{
    // The lookup compares item data, not the visible text; a value with no matching item leaves
    // the current selection as it is.
    const int index = combo->findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
}
} // namespace

WysiwygPropertiesManager::WysiwygPropertiesManager(QObject *parent) : QObject(parent) {}

WysiwygPropertiesManager::~WysiwygPropertiesManager() = default;

WysiwygPropertiesManager *WysiwygPropertiesManager::setScene(WysiwygScene *scene)
{
    m_scene = scene;
    return this;
}

WysiwygScene *WysiwygPropertiesManager::scene() const
{
    return m_scene;
}

void WysiwygPropertiesManager::addModule(WysiwygModuleGeneric *module)
{
    // Bindings made from now on belong to this controller, since addBinding takes the last entry
    // of this list as their owner.
    m_modules.append(module);
}

void WysiwygPropertiesManager::removeModule(WysiwygModuleGeneric *module)
{
    m_modules.removeAll(module);
    // These entries hold raw addresses inside the controller's working copy, so they have to go
    // before that copy is deleted.
    for (auto it = m_boundFields.begin(); it != m_boundFields.end();) {
        if (it.value().module == module)
            it = m_boundFields.erase(it);
        else
            ++it;
    }
    // The next binding compares with a field that is still there.
    for (auto it = m_firstFields.begin(); it != m_firstFields.end();) {
        if (it.value().module != module) {
            ++it;
        } else if (m_boundFields.contains(it.key())) {
            it.value() = m_boundFields.value(it.key());
            ++it;
        } else {
            // No field is left for this widget, so its mixed mark goes with the first field; its
            // next binding counts as a first one.
            m_mixedWidgets.remove(it.key());
            it = m_firstFields.erase(it);
        }
    }
}

const QList<WysiwygModuleGeneric *> &WysiwygPropertiesManager::modules() const
{
    return m_modules;
}

void WysiwygPropertiesManager::clear()
{
    // The disconnection needs the keys, so it comes before the maps are emptied. A widget with
    // three fields has three entries but one connection, hence uniqueKeys. Without this step a
    // widget bound again would be connected twice, and each edit would be stored and committed
    // twice.
    for (QWidget *widget : m_boundFields.uniqueKeys())
        disconnect(widget, nullptr, this, nullptr);
    m_boundFields.clear();
    m_firstFields.clear();
    m_mixedWidgets.clear();
    m_modules.clear();
    m_singleRecordWidgets.clear();
}

void WysiwygPropertiesManager::enableForSingleRecord(QWidget *widget)
{
    if (!widget)
        return;
    // Only the presence of the key counts: the first call since clear() enables the widget, the
    // second and later ones find it and disable it.
    if (m_singleRecordWidgets.contains(widget)) {
        widget->setEnabled(false);
        return;
    }
    widget->setEnabled(true);
    m_singleRecordWidgets.insert(widget, true);
}

bool WysiwygPropertiesManager::isBound(QWidget *widget) const
{
    return m_boundFields.contains(widget);
}

bool WysiwygPropertiesManager::connectChecked(QWidget *widget, const char *signal, const char *method, const char *slot)
{
    // Any widget may come here: one that lacks the signal or the method is left unbound.
    const QMetaObject *meta = widget->metaObject();
    // Only the signal is normalized here; method and slot are looked up as given, so callers write
    // them in normalized form, such as "setColor(QColor)".
    const QByteArray signalSignature = QMetaObject::normalizedSignature(signal);
    if (meta->indexOfSignal(signalSignature.constData()) < 0 || meta->indexOfMethod(method) < 0) {
        qCWarning(wysiPropertiesLog) << meta->className() << "lacks" << signalSignature << "or" << method;
        return false;
    }
    const QMetaMethod signalMethod = meta->method(meta->indexOfSignal(signalSignature.constData()));
    const QMetaMethod slotMethod = metaObject()->method(metaObject()->indexOfSlot(slot));
    connect(widget, signalMethod, this, slotMethod);
    return true;
}

// With fields 5, 5, 7 and 9 bound to one widget, the first is presented as 5, the second changes
// nothing, the third turns the widget mixed and is presented that way, and the fourth is not even
// compared because the widget is mixed already. The type must match what the untyped address
// really points to, since the comparison and fieldsOf cast by it.
bool WysiwygPropertiesManager::addBinding(QWidget *widget, void *field, FieldType type, bool &first, bool &present)
{
    // Equality is transitive: comparing with the first field bound to the widget gives the same
    // presentation as comparing with all of them, in one comparison per binding.
    first = !m_boundFields.contains(widget);
    const bool wasMixed = m_mixedWidgets.contains(widget);
    BoundField entry;
    entry.address = field;
    entry.type = type;
    entry.module = m_modules.isEmpty() ? nullptr : m_modules.last();
    if (first) {
        m_firstFields.insert(widget, entry);
        m_mixedWidgets.remove(widget);
    } else if (!m_mixedWidgets.contains(widget)) {
        const BoundField other = m_firstFields.value(widget);
        bool differs = other.type != type;
        if (!differs) {
            switch (type) {
            case FieldType::Int:
                differs = *static_cast<int *>(other.address) != *static_cast<int *>(field);
                break;
            case FieldType::Xml:
                differs = wysiPropertiesDump(static_cast<XmlObjectMapping *>(other.address)) !=
                          wysiPropertiesDump(static_cast<XmlObjectMapping *>(field));
                break;
            case FieldType::Color:
                differs = *static_cast<QColor *>(other.address) != *static_cast<QColor *>(field);
                break;
            case FieldType::String:
                differs = *static_cast<QString *>(other.address) != *static_cast<QString *>(field);
                break;
            case FieldType::StringList:
                differs = *static_cast<QStringList *>(other.address) != *static_cast<QStringList *>(field);
                break;
            case FieldType::Localized:
                differs = static_cast<GuiLocalizedSring *>(other.address)->text(true) !=
                          static_cast<GuiLocalizedSring *>(field)->text(true);
                break;
            case FieldType::Bool:
                differs = *static_cast<bool *>(other.address) != *static_cast<bool *>(field);
                break;
            }
        }
        if (differs)
            m_mixedWidgets.insert(widget);
    }
    m_boundFields.insert(widget, entry);
    const bool mixed = m_mixedWidgets.contains(widget);
    // The widget already shows the common value, or the mixed look: showing it again changes nothing.
    present = first || mixed != wasMixed;
    return mixed;
}

template <typename T> QList<T *> WysiwygPropertiesManager::fieldsOf(QWidget *widget, FieldType type) const
{
    QList<T *> result;
    // Entries with the same key stand next to each other, so the walk starts at the first and
    // stops when the key changes. Skipping other types keeps the cast from the untyped address
    // valid.
    for (auto it = m_boundFields.constFind(widget); it != m_boundFields.cend() && it.key() == widget; ++it) {
        if (it.value().type == type)
            result.append(static_cast<T *>(it.value().address));
    }
    return result;
}

void WysiwygPropertiesManager::showTextEdit(QTextEdit *edit, const QString &text)
{
    // Qt writes this marker into the HTML of its rich text documents. Such text is parsed as HTML
    // and then set again as plain text, which drops the formatting: a bold word stays as a bare
    // word.
    if (text.contains(QLatin1String("<meta name=\"qrichtext"))) {
        edit->setHtml(text);
        edit->setPlainText(edit->document()->toPlainText());
    } else {
        edit->setPlainText(text);
    }
}

void WysiwygPropertiesManager::bindCustomValue(QWidget *widget, int *field)
{
    if (!widget || !field)
        return;
    // The connection comes first and only once per widget: when it fails, the method returns
    // before addBinding, so isBound stays false and no field is recorded.
    if (!m_boundFields.contains(widget) &&
        !connectChecked(widget, "valueChanged(int)", "setValue(int)", "onCustomValueChanged(int)"))
        return;
    bool first, present;
    const bool mixed = addBinding(widget, field, FieldType::Int, first, present);
    if (!present)
        return;
    // Without the blocker, showing the value could emit valueChanged, and onCustomValueChanged
    // would write it into the bound fields; for a mixed widget that would overwrite them with -1.
    const QSignalBlocker blocker(widget);
    wysiPropertiesInvoke(widget, "setValue", "int", mixed ? -1 : *field);
}

void WysiwygPropertiesManager::bindXmlMapping(QWidget *widget, XmlObjectMapping *field)
{
    if (!widget || !field)
        return;
    if (!m_boundFields.contains(widget) && !connectChecked(widget, "valueXmlChanged(QString)", "setXmlValue(QString)",
                                                           "onXmlMappingValueChanged(QString)"))
        return;
    bool first, present;
    const bool mixed = addBinding(widget, field, FieldType::Xml, first, present);
    if (!present)
        return;
    const QSignalBlocker blocker(widget);
    wysiPropertiesInvoke(widget, "setXmlValue", "QString", mixed ? QString() : wysiPropertiesDump(field));
}

void WysiwygPropertiesManager::bindColor(QWidget *widget, QColor *field)
{
    if (!widget || !field)
        return;
    if (!m_boundFields.contains(widget) &&
        !connectChecked(widget, "colorChanged(QColor)", "setColor(QColor)", "onCustomValueChanged(QColor)"))
        return;
    bool first, present;
    const bool mixed = addBinding(widget, field, FieldType::Color, first, present);
    if (!present)
        return;
    const QSignalBlocker blocker(widget);
    wysiPropertiesInvoke(widget, "setColor", "QColor", mixed ? QColor() : *field);
}

// The widget class and signal are fixed at compile time, so no lookup like connectChecked is
// needed, and the connection can wait until addBinding has told whether this is the widget's first
// binding. show runs inside this call at most once, which is why the callers' lambdas may capture
// their arguments by reference.
template <typename W, typename F, typename Signal, typename Slot, typename Show>
void WysiwygPropertiesManager::bindTyped(W *widget, F *field, FieldType type, Signal signal, Slot slot, Show show)
{
    if (!widget || !field)
        return;
    bool first, present;
    const bool mixed = addBinding(widget, field, type, first, present);
    if (first)
        connect(widget, signal, this, slot);
    if (!present)
        return;
    const QSignalBlocker blocker(widget);
    show(mixed);
}

void WysiwygPropertiesManager::bindPlainTextEdit(QPlainTextEdit *widget, QString *field)
{
    // A mixed value leaves the editor empty; the user's first keystroke then replaces all bound
    // strings with the editor's text.
    bindTyped(widget, field, FieldType::String, &QPlainTextEdit::textChanged,
              &WysiwygPropertiesManager::onPlainTextEditChanged,
              [&](bool mixed) { widget->setPlainText(mixed ? QString() : *field); });
}

void WysiwygPropertiesManager::bindTextEdit(QTextEdit *widget, QString *field)
{
    bindTyped(widget, field, FieldType::String, &QTextEdit::textChanged, &WysiwygPropertiesManager::onTextEditChanged,
              [&](bool mixed) {
                  if (mixed)
                      widget->setPlainText(QString());
                  else
                      showTextEdit(widget, *field);
              });
}

void WysiwygPropertiesManager::bindTextEditMultivalued(QTextEdit *widget, QStringList *field)
{
    // The list is shown one item per line: {"a", "b"} becomes "a\nb", and
    // onTextEditMultivaluedChanged splits it again at the line breaks.
    bindTyped(widget, field, FieldType::StringList, &QTextEdit::textChanged,
              &WysiwygPropertiesManager::onTextEditMultivaluedChanged, [&](bool mixed) {
                  if (mixed)
                      widget->setPlainText(QString());
                  else
                      showTextEdit(widget, field->join(QLatin1Char('\n')));
              });
}

void WysiwygPropertiesManager::bindLocalizedLineEdit(QLineEdit *widget, GuiLocalizedSring *field)
{
    bindTyped(widget, field, FieldType::Localized, &QLineEdit::textChanged,
              &WysiwygPropertiesManager::onLocalizedLineEditChanged,
              [&](bool mixed) { widget->setText(mixed ? QString() : field->text(false)); });
}

void WysiwygPropertiesManager::bindLineEdit(QLineEdit *widget, QString *field)
{
    bindTyped(widget, field, FieldType::String, &QLineEdit::textChanged, &WysiwygPropertiesManager::onLineEditChanged,
              [&](bool mixed) { widget->setText(mixed ? QString() : *field); });
}

void WysiwygPropertiesManager::bindFontCombo(QFontComboBox *widget, QString *field)
{
    // A mixed font shows the font the box already had.
    bindTyped(widget, field, FieldType::String, &QFontComboBox::currentFontChanged,
              &WysiwygPropertiesManager::onFontComboChanged, [&](bool mixed) {
                  if (!mixed)
                      widget->setCurrentFont(QFont(*field, -1, -1, false));
              });
}

void WysiwygPropertiesManager::bindComboString(QComboBox *widget, QString *field)
{
    // activated fires when the user picks an item, not when code sets the index. The field gets
    // the item's data, so items need their value under Qt::UserRole.
    bindTyped(widget, field, FieldType::String, qOverload<int>(&QComboBox::activated),
              &WysiwygPropertiesManager::onComboActivatedString, [&](bool mixed) {
                  if (mixed)
                      widget->setCurrentIndex(-1);
                  else
                      wysiPropertiesSelectData(widget, *field);
              });
}

void WysiwygPropertiesManager::bindCombo(QComboBox *widget, int *field)
{
    bindTyped(widget, field, FieldType::Int, qOverload<int>(&QComboBox::activated),
              &WysiwygPropertiesManager::onComboActivated, [&](bool mixed) {
                  if (mixed)
                      widget->setCurrentIndex(-1);
                  else
                      wysiPropertiesSelectData(widget, *field);
              });
}

void WysiwygPropertiesManager::bindCheckButton(QAbstractButton *widget, bool *field)
{
    // A two-state button shows mixed values as unchecked: with true and false bound, the first
    // click checks it and writes true into both.
    bindTyped(widget, field, FieldType::Bool, &QAbstractButton::toggled,
              &WysiwygPropertiesManager::onCheckButtonStateChanged,
              [&](bool mixed) { widget->setChecked(mixed ? false : *field); });
}

void WysiwygPropertiesManager::bindGroupBox(QGroupBox *widget, bool *field)
{
    bindTyped(widget, field, FieldType::Bool, &QGroupBox::toggled,
              &WysiwygPropertiesManager::onCheckQGroupBoxStateChanged,
              [&](bool mixed) { widget->setChecked(mixed ? false : *field); });
}

void WysiwygPropertiesManager::bindCheckBox(QCheckBox *widget, bool *field)
{
    bindTyped(widget, field, FieldType::Bool, &QCheckBox::stateChanged, &WysiwygPropertiesManager::onCheckStateChanged,
              [&](bool mixed) {
                  // The third state is offered only while values are mixed; a common value turns
                  // it off, so the user can switch only between checked and unchecked.
                  widget->setTristate(mixed);
                  widget->setCheckState(mixed ? Qt::PartiallyChecked : (*field ? Qt::Checked : Qt::Unchecked));
              });
}

template <typename T> void WysiwygPropertiesManager::storeInFields(QWidget *widget, FieldType type, const T &value)
{
    if (!widget)
        return;
    // The fields are all written before the single commit, so an edit over several records becomes
    // one notification.
    for (T *field : fieldsOf<T>(widget, type))
        *field = value;
    // Called directly within the slot, so sender() there still gives the edited widget.
    notifyPropertyChanged();
}

void WysiwygPropertiesManager::onLineEditChanged(const QString &text)
{
    storeInFields(qobject_cast<QLineEdit *>(sender()), FieldType::String, text);
}

void WysiwygPropertiesManager::onLocalizedLineEditChanged(const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    if (!edit)
        return;
    for (GuiLocalizedSring *field : fieldsOf<GuiLocalizedSring>(edit, FieldType::Localized))
        field->setText(text);
    notifyPropertyChanged();
}

void WysiwygPropertiesManager::onTextEditChanged()
{
    if (auto *edit = qobject_cast<QTextEdit *>(sender()))
        storeInFields(edit, FieldType::String, edit->document()->toPlainText());
}

void WysiwygPropertiesManager::onTextEditMultivaluedChanged()
{
    // Empty lines are dropped: "a\n\nb" stores {"a", "b"}, and an empty editor stores an empty
    // list.
    if (auto *edit = qobject_cast<QTextEdit *>(sender()))
        storeInFields(edit, FieldType::StringList,
                      edit->document()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
}

void WysiwygPropertiesManager::onPlainTextEditChanged()
{
    if (auto *edit = qobject_cast<QPlainTextEdit *>(sender()))
        storeInFields(edit, FieldType::String, edit->document()->toPlainText());
}

void WysiwygPropertiesManager::onCheckStateChanged(int state)
{
    // The partial state stands for mixed values, so reaching it leaves the fields as they are and
    // commits nothing.
    if (state != Qt::PartiallyChecked)
        storeInFields(qobject_cast<QCheckBox *>(sender()), FieldType::Bool, state != Qt::Unchecked);
}

void WysiwygPropertiesManager::onComboActivated(int index)
{
    // The item's data is stored, not its position; data that is no number becomes 0.
    if (auto *combo = qobject_cast<QComboBox *>(sender()))
        storeInFields(combo, FieldType::Int, combo->itemData(index, Qt::UserRole).toInt());
}

void WysiwygPropertiesManager::onCustomValueChanged(int value)
{
    storeInFields(qobject_cast<QWidget *>(sender()), FieldType::Int, value);
}

void WysiwygPropertiesManager::onCustomValueChanged(const QColor &color)
{
    storeInFields(qobject_cast<QWidget *>(sender()), FieldType::Color, color);
}

void WysiwygPropertiesManager::onXmlMappingValueChanged(const QString &xml)
{
    auto *widget = qobject_cast<QWidget *>(sender());
    if (!widget)
        return;
    // The XML is parsed into each existing object, so the bound addresses stay valid.
    for (XmlObjectMapping *field : fieldsOf<XmlObjectMapping>(widget, FieldType::Xml))
        field->fromXml(xml, QStringLiteral("dump"), nullptr);
    notifyPropertyChanged();
}

void WysiwygPropertiesManager::onCheckQGroupBoxStateChanged(bool checked)
{
    storeInFields(qobject_cast<QGroupBox *>(sender()), FieldType::Bool, checked);
}

void WysiwygPropertiesManager::onComboActivatedString(int index)
{
    if (auto *combo = qobject_cast<QComboBox *>(sender()))
        storeInFields(combo, FieldType::String, combo->itemData(index, Qt::UserRole).toString());
}

void WysiwygPropertiesManager::onCheckButtonStateChanged(bool checked)
{
    storeInFields(qobject_cast<QAbstractButton *>(sender()), FieldType::Bool, checked);
}

void WysiwygPropertiesManager::onFontComboChanged(const QFont &font)
{
    storeInFields(qobject_cast<QFontComboBox *>(sender()), FieldType::String, font.family());
}

void WysiwygPropertiesManager::notifyPropertyChanged()
{
    QList<WysiwygComponent *> propertyComponents;
    QStringList dumps;
    QList<WysiwygComponent *> geometryComponents;
    QList<WysiCompGeometricData> geometries;
    QString kind;
    // The widget being edited, or null when the method is called directly and not from a slot run
    // by a signal.
    QObject *from = sender();
    for (WysiwygModuleGeneric *module : qAsConst(m_modules)) {
        WysiwygDataGeneric *data = module ? module->data() : nullptr;
        WysiwygDataGeneric *copy = module ? module->auxiliaryData() : nullptr;
        if (!data || !copy)
            continue;
        if (copy->geometry == data->geometry) {
            // The hook runs before the dump, so changes it makes in the working copy are part of
            // what is committed.
            module->propertyChanged(from, data, copy);
            dumps.append(wysiPropertiesDump(copy));
            propertyComponents.append(module->component());
            continue;
        }
        // The tests stop at the first difference, so a change of both size and position is named
        // "resize"; the whole geometry is passed on either way.
        WysiCompGeometricData &g = copy->geometry;
        if (g.rot != data->geometry.rot) {
            // The new angle is set aside and the committed one restored, so that setRotation
            // starts from the old angle. For 0 changed to 90, g.rot goes back to 0 and
            // setRotation(90) is called on that.
            const int rotation = g.rot;
            g.rot = data->geometry.rot;
            g.setRotation(rotation);
            kind = QStringLiteral("rotation");
        } else if (g.size != data->geometry.size) {
            kind = QStringLiteral("resize");
        } else if (g.pos != data->geometry.pos) {
            kind = QStringLiteral("move");
        } else if (g.kp_ratio != data->geometry.kp_ratio) {
            kind = QStringLiteral("keep_ratio");
            // The hook may put a geometry of its own into the working copy.
            if (!module->propertyChanged(from, data, copy) && copy->geometry.kp_ratio)
                copy->geometry.size_kp_ratio = copy->geometry.size;
        }
        geometries.append(copy->geometry);
        geometryComponents.append(module->component());
    }
    // A scene that is gone skips the commit, but listeners are still told and components
    // repainted.
    if (WysiwygScene *target = m_scene) {
        if (geometries.isEmpty()) {
            target->commitPropertyChange(propertyComponents, dumps);
        } else {
            if (kind.isEmpty())
                kind = QStringLiteral("**geometry changed**");
            // Only the controllers whose geometry changed, each with its own: a longer list
            // of components would make the scene drop the whole edit.
            target->commitGeometryChange(geometryComponents, kind, geometries, true);
        }
    }
    emit propertiesChanged();
    for (WysiwygModuleGeneric *module : qAsConst(m_modules)) {
        if (module)
            module->repaintComponent();
    }
}
