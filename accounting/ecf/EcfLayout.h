#pragma once
// The ECF layouts over the frame's SPED engine.
