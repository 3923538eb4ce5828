/*
 * The constructor sets the mode; inputs and outputs start empty.
 */
#include "guilocalizationcontext.h"

GuiLocalizationContext::GuiLocalizationContext(int mode) : mode(mode) {}
