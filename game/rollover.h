#pragma once
// The month check at start-up and the monthly maintenance.

void MonthlyCheck();
