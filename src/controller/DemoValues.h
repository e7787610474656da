#pragma once

class MemoryImage;

// The demo controller: a complete 64 KiB memory picture laid out for the demo
// address table and configuration (four houses, four misting valves, four
// irrigation sections, two ring lines, two boilers, a weather station).

// Writes every byte of the demo picture into image.
void FillDemoDataSet(MemoryImage &image);

// The demo picture, built once.
const MemoryImage &DemoDataSet();

// Copies the demo picture into ControllerImage (which must be allocated).
void LoadDemoDataSet();
