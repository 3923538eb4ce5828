#ifndef NAMEEDIT_H
#define NAMEEDIT_H

class QLineEdit;

// Shows on the edit of a name whether the name is accepted: a refused one turns the edit's
// background red and, with focusOnError, gives it the focus. Returns valid; a null edit only
// returns it.
bool markNameEdit(QLineEdit *edit, bool valid, bool focusOnError);

#endif // NAMEEDIT_H
