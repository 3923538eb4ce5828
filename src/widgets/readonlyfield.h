#ifndef READONLYFIELD_H
#define READONLYFIELD_H

class QLineEdit;

// A field that only its chooser button fills (a folder, a file): it keeps its text to read,
// select and copy, but is drawn on the window's colour instead of the white of a field to type
// into, and Tab passes it by, so that it never looks as if it took what the user types.
class ReadOnlyField
{
public:
    ReadOnlyField() = delete;

    static void apply(QLineEdit *field);
};

#endif // READONLYFIELD_H
