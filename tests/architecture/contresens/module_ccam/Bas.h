// Lower floor.
#pragma once
