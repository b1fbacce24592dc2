#pragma once
// The month check at start-up and the monthly maintenance.

void MonthlyCheck();
// While the maintenance lock file "QUIZALMA." exists: the message that
// another node maintains, then a test every 100 ms until the file is gone.
void WaitForMaintenanceElsewhere();
