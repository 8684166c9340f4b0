#pragma once
// The rights of the current user level applied to the windows.
// At level 0 (nobody logged in) the administration menu is hidden; at level 50
// it is shown with the separator above it.
void ApplicaLivelloUtente();
