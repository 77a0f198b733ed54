/* The host's lot trigger of the load lines gives way to the module's own. */
DROP TRIGGER LOTESLINEAREPARTO2
