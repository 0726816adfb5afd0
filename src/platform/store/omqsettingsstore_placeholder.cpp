// Replaced by the QSettings store.
