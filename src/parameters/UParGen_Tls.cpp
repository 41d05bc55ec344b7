// Set Communication: the TLS findings after OK's checks. They are advice:
// the user sees them all in one question and may save anyway.
#include <ctime>

#include "parameters/UParGen.h"
#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "tls_check/Tls_Sources.h"
#include "tls_check/Tls_Texts.h"

namespace {

constexpr int Text_Findings_Intro = 2189;
constexpr int Text_Save_Anyway = 2190;

} // namespace

bool TFParGen::Tls_Findings_Accepted()
{
    const ParGen_Values values = Values_From_Fields();
    if (!Is_On(values, ParGen_Index("TLS_Server_Enable")))
        return true;
    const Tls_Inspection inspection = Inspect_Tls(Tls_Inputs_From(values), std::time(nullptr));
    if (inspection.findings.empty())
        return true;
    const Text_Table& texts = state_.Lang_Text;
    return boxes_.Question(texts[Text_Findings_Intro] + "\n\n" + Tls_Findings_Text(texts, inspection) + "\n\n"
                           + texts[Text_Save_Anyway]);
}
