// Named of Shop (@e)

package com.shop;

import util.*;

/**
 * Something with a name.
**/
public interface Named
{
	/** */
	public String PREFIX = "n:";

	/**
	 *
	 * @return  the name
	**/
	public abstract String name();
}
