// The index of an entry in the text table (see Lang_Text.h), and the one way
// the code names it.
//
// The code never looks a text up by a bare number. Each subsystem keeps the
// indexes it uses in one header, `<subsystem>/<Subsystem>_Texts.h`, inside a
// namespace named after the subsystem:
//
//     namespace Shell_Text {
//     inline constexpr Text_Index Options_Caption = 300;   // "Software Options"
//     }
//
// and a lookup reads `texts[Shell_Text::Options_Caption]`. The number is what
// the language files and the built-in defaults define, so it never changes;
// the name says what the entry is for. Where entries follow each other (one
// per byte, per kind, per column) the first one is named `..._First` and the
// comment says how many follow. A subsystem uses another's entry through that
// subsystem's name, never by naming the number again. A function that lists
// many of them (a table of columns, say) may alias the namespace locally:
// `namespace T = Tables_Text;`.
//
// A test (tests/localisation/Text_Names_test.cpp) reads these headers and
// fails when a named index has no built-in text, when one index carries two
// names, or when a lookup by a bare number appears anywhere in src/.
#pragma once

using Text_Index = int;
