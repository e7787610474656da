#pragma once

#include <functional>
#include <vector>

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

// A day curve of the demo picture: where its ring of 288 samples lies, the
// width of a sample (2 a signed word, 1 a byte) and the day model that gives
// the sample of each slot.
struct DemoRing
{
    int address = 0;
    int sampleBytes = 2;
    std::function<int(int slot)> value;
};

// Every day curve of the demo picture, as it was written.
const std::vector<DemoRing> &DemoRings();
