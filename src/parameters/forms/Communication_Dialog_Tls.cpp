// Set Communication: the TLS findings after OK's checks, about the key and
// certificates of the dialog and about the known certificates of the
// configuration's TLS_Known_Cert.xml, as `cs48210 tls` gives them. They are
// advice: the user sees them all in one question and may save anyway.
#include <ctime>

#include "localisation/File_Messages.h"
#include "parameters/Parameters_Texts.h"
#include "parameters/forms/Communication_Dialog.h"
#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "tls_check/Tls_Sources.h"
#include "tls_check/Tls_Texts.h"

namespace {


} // namespace

bool Communication_Dialog::Tls_Findings_Accepted()
{
    const ParGen_Values values = Values_From_Fields();
    if (!Is_On(values, ParGen_Index("TLS_Server_Enable")))
        return true;
    Tls_Inputs inputs = Tls_Inputs_From(values);
    Outcome<std::vector<Tls_Known_Row>> known = Read_Known_Rows(state_.Configuration.Files.TLS_Known_Cert);
    if (known)
        inputs.known = std::move(*known);
    const Tls_Inspection inspection = Inspect_Tls(inputs, std::time(nullptr));
    if (inspection.findings.empty() && known)
        return true;
    const Text_Table& texts = state_.Lang_Text;
    std::string findings = Tls_Findings_Text(texts, inspection);
    if (!known)
        findings += (findings.empty() ? "" : "\n")
                    + File_Not_Readable_Text(texts, state_.Configuration.Files.TLS_Known_Cert, known.error().message);
    return boxes_.Question(texts[Parameters_Text::Tls_Findings_Intro] + "\n\n" + findings + "\n\n" + texts[Parameters_Text::Tls_Save_Anyway]);
}
