// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QDialog>

#include "about/ProgramLauncher.h"
#include "about/Registry.h"
#include "about/SysInfoLauncher.h"
#include "ui/Messages.h"

class QLabel;
class QPushButton;

namespace glyphoria::about {

// The About box: the program's icon, title, version and purpose, an OK button
// and a button that starts the system information tool. The caller creates a
// new one for every showing and shows it modally.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    frmAbout(Registry& registry, ProgramLauncher& launcher, ui::Messages& messages,
             QWidget* parent = nullptr);

    void StartSysInfo();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateControls();
    void PlaceControls();
    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();

    SysInfoLauncher sysInfo_;
    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
};

}  // namespace glyphoria::about
