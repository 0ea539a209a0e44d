#pragma once
// The toolkit's own texts (Yes, No, OK, Cancel, the file dialogs) in the language of the
// program's texts, from the translations installed with the toolkit.
#include <string>

namespace zvz {

// Replaces the toolkit translation installed by an earlier call with the one for `locale`
// (as "it" or "de"). An empty locale, or one the toolkit has no translation for, leaves
// the toolkit's English; the result tells whether a translation was installed.
bool Apply_Toolkit_Language(const std::string& locale);

} // namespace zvz
