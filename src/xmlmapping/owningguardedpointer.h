#ifndef OWNINGGUARDEDPOINTER_H
#define OWNINGGUARDEDPOINTER_H

#include <QPointer>

class XmlObjectMapping;

// A record pointer member that owns its target: the target is deleted when the member
// goes away. Like QPointer it becomes null by itself when the target is deleted elsewhere.
// Mapped with XmlObjectMapping::mapObjectPointer.
template <class T = XmlObjectMapping> class OwningGuardedPointer : public QPointer<T>
{
public:
    OwningGuardedPointer() = default;
    ~OwningGuardedPointer() { delete this->data(); }
    OwningGuardedPointer(const OwningGuardedPointer &) = delete;
    OwningGuardedPointer &operator=(const OwningGuardedPointer &) = delete;

    OwningGuardedPointer &operator=(T *target)
    {
        QPointer<T>::operator=(target);
        return *this;
    }
};

#endif // OWNINGGUARDEDPOINTER_H
