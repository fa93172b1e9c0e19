// Size of Shop (@e)

package com.shop;

import util.*;

/**
 * How big a product is.
**/
public enum Size implements Ranked
{
	/** */
	SMALL,
	/**
	 * The large one.
	**/
	LARGE;

	/** */
	private int code;

	/** */
	Size()
	{

	}

	/** */
	public String label()
	{
		return null;
	}

	/** */
	public int rank()
	{
		return 0;
	}
}
