// Definition the list of Known Certificates (step 5): up to 10 client
// certificates the device's IEC 61850 server accepts over TLS, each with a
// real check box to enable it, in the grid Certificates_View; saved to TLS_Known_Cert.xml.
// Nothing is checked; a certificate (several lines) is stored as typed.
// Hints and a context menu tell what each certificate is and what is wrong
// with it (TLS_Known_Cert_Findings).
#pragma once
#include "tables/TLS_Known_Cert_Table.h"
#include "ui/Table_Dialog_Frame.h"

class TLS_Known_Cert_Findings;

class Known_Certificates_Dialog : public Table_Dialog_Frame {
    Q_OBJECT
public:
    Known_Certificates_Dialog(Shell_State& state, Message_Box& boxes, QWidget* parent = nullptr);

    void Set_Lang() override;
    // Always true: the list is not validated.
    bool Check_Data() override { return true; }

    Grid_Data& Grid() { return grid_; }
    TLS_Known_Cert_Findings* Findings() const { return findings_; }

protected:
    void Load_For_Showing() override;
    bool Confirm_Save() override { return Confirm_Rows_Left_Out(Certificates_View, TLS_Col_Certificate); }
    bool Save_File() override;
    Grid_View* Current_Grid() override { return Certificates_View; }

private:
    void Init_Table();

    Grid_Data grid_;
    Grid_View* Certificates_View = nullptr;
    TLS_Known_Cert_Findings* findings_ = nullptr;
};
