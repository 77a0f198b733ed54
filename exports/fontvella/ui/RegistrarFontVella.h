#pragma once
// The start-up's call that makes the windows of this export reachable from
// the selection window and its writers from the headless export (kept apart
// from the windows' headers, so the start-up includes nothing else of them).
void RegistrarFormExportarFontVella();
