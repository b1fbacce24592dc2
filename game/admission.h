#pragma once
// The daily entry gate: the caller's record found or begun, today's day
// started, and a caller who has finished today offered a make-up day or sent
// away.
void AdmitPlayer();
