// Placeholder source for a folder whose classes are not written yet.
