// The floor the fixture's model header reaches.
#pragma once
