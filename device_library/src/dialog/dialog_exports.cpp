// Exported functions of this concern; filled by its issue.
