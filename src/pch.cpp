// Carrier for the shared precompiled headers.
