// What screen readers learn of the face and the displays: each face element as a button
// or a slider with its name and value, and the current value of each display.
#pragma once

// Installs the accessibility factory for CSkin and every CDisplayWidget, once however
// often it is called.
void InstallPlayerAccessibility();
